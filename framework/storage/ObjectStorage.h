#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/storage/DataPath.h"
#include "framework/storage/Enc.h"
#include "framework/storage/RecordJson.h"
#include "framework/storage/StorageTypeName.h"

namespace Orvane {

/// Keeps one record per file, as compact JSON that is enciphered by default,
/// in a folder under the data path. The key is the file name. A file that
/// does not decipher or parse is kept aside as <key>.corrupt-<UTC timestamp>
/// with one error logged, and reads as absent; writes are atomic.
class ObjectStorage {
 public:
  /// The folder of the default storage.
  static constexpr const char* DefaultDirName = "ObjectStorage";

  /// A storage in the folder `dir` under the data path (the platform's data
  /// directory when none is given).
  explicit ObjectStorage(std::string dir, std::shared_ptr<const Orvane::DataPath> dataPath = nullptr);

  /// The storage in "ObjectStorage" of the data directory.
  static ObjectStorage& Default();

  /// Whether file contents are enciphered (default true).
  bool EncryptData() const { return encryptData; }
  /// Sets whether file contents are enciphered.
  void SetEncryptData(bool value) { encryptData = value; }
  /// Inspection mode: files are read, but nothing is created, moved aside,
  /// removed or written (writes answer false). For "data show", which may run
  /// while a game plays.
  void SetReadOnly(bool value) { readOnly = value; }
  /// True in inspection mode.
  bool ReadOnly() const { return readOnly; }
  /// The folder name, made sure to exist first.
  const std::string& Dir();
  /// The base folder.
  std::string DataPath() const;
  /// Creates the folder once per process.
  void InitDir();
  /// The full path of a key's file.
  std::string GetPath(const std::string& key);

  /// Writes a record under the key; false (with an error logged) when the write failed.
  template <class T>
  bool Save(const std::string& key, const T& obj) {
    return WriteText(key, RecordJson::Write(obj));
  }
  /// Writes a record under T's full type name.
  template <class T>
  bool Save(const T& obj) {
    return Save(StorageTypeName::Of<T>(), obj);
  }
  /// Fills an existing record from its file; false when there is no
  /// readable file (the record is then unchanged).
  template <class T>
  bool Overwrite(const std::string& key, T& obj) {
    const std::optional<std::string> text = ReadText(key);
    if (!text) return false;
    try {
      RecordJson::Read(*text, obj);
      return true;
    } catch (const StorageFormatError& e) {
      KeepAside(key, e.what());
      return false;
    }
  }
  /// Overwrite under T's full type name.
  template <class T>
  bool Overwrite(T& obj) {
    return Overwrite(StorageTypeName::Of<T>(), obj);
  }
  /// A new record read from the key's file; nothing without a readable file.
  template <class T>
  std::optional<T> Load(const std::string& key) {
    T obj{};
    if (!Overwrite(key, obj)) return std::nullopt;
    return obj;
  }
  /// Load under T's full type name.
  template <class T>
  std::optional<T> Load() {
    return Load<T>(StorageTypeName::Of<T>());
  }
  /// Deletes a key's file; true when it existed.
  bool Remove(const std::string& key);
  /// Remove under T's full type name.
  template <class T>
  bool Remove() {
    return Remove(StorageTypeName::Of<T>());
  }
  /// Deletes the folder with everything in it and makes it again empty;
  /// false when the folder did not exist.
  bool RemoveAll();

  /// The deciphered text of a key's file; nothing when there is none, or
  /// when it does not decipher (then it is kept aside).
  std::optional<std::string> ReadText(const std::string& key);
  /// The deciphered text of a file without keeping anything aside; throws
  /// StorageFormatError when it does not decipher. For inspection tools.
  std::string DecipherForInspection(const std::string& stored) const;
  /// Moves a key's unreadable file aside and logs one error naming it.
  void KeepAside(const std::string& key, const std::string& reason);

  /// Forgets the default storage, for tests that change the data directory.
  static void ResetDefaultForTests();

 private:
  bool WriteText(const std::string& key, const std::string& json);
  void RemoveInterruptedWrites();
  std::string DirPath() const;

  Enc enc;
  bool encryptData = true;
  std::string dir;
  std::shared_ptr<const Orvane::DataPath> dataPath;
  bool isInitDir = false;
  bool readOnly = false;
};

}  // namespace Orvane
