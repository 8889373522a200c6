#pragma once

#include <optional>
#include <string>

#include "framework/storage/IOUtility.h"
#include "framework/storage/RecordJson.h"

namespace Orvane {

class Enc;

/// Typed values in the platform's preference store with both the entry name
/// and the value enciphered, so neither reads or edits in clear on the
/// device. An entry that does not decipher or parse is renamed aside (its
/// enciphered name gets ".corrupt-<UTC timestamp>" on the clear key), one
/// error naming the key is logged, and the read gives the default.
class IOUtility::EncryptedPrefs {
 public:
  /// Stored text of true.
  static constexpr const char* TrueString = "1";
  /// Stored text of false.
  static constexpr const char* FalseString = "0";

  /// Writes an int entry; not committed.
  static void SetEncryptedInt(const std::string& key, int value);
  /// Writes a float entry; not committed.
  static void SetEncryptedFloat(const std::string& key, float value);
  /// Writes a bool entry ("1" or "0"); not committed.
  static void SetEncryptedBool(const std::string& key, bool value);
  /// Writes a record as compact JSON; not committed.
  template <class T>
  static void SetEncryptedObject(const std::string& key, const T& value) {
    // The record's text is enciphered at once and not kept: one buffer per thread keeps its room.
    thread_local std::string text;
    RecordJson::WriteTo(value, text);
    SetEncryptedString(key, text);
  }
  /// Writes a text entry; not committed.
  static void SetEncryptedString(const std::string& key, const std::string& value);

  /// SetEncryptedInt, then Save.
  static bool SaveEncryptedInt(const std::string& key, int value);
  /// SetEncryptedFloat, then Save.
  static bool SaveEncryptedFloat(const std::string& key, float value);
  /// SetEncryptedBool, then Save.
  static bool SaveEncryptedBool(const std::string& key, bool value);
  /// SetEncryptedObject, then Save.
  template <class T>
  static bool SaveEncryptedObject(const std::string& key, const T& value) {
    SetEncryptedObject(key, value);
    return Save();
  }
  /// SetEncryptedString, then Save.
  static bool SaveEncryptedString(const std::string& key, const std::string& value);
  /// Commits the preference store, or inside a SaveBatch when it closes.
  static bool Save();
  /// Commits the preference store now, also inside a SaveBatch.
  static bool Commit();

  /// The int entry, or the default when absent or not a number.
  static int LoadEncryptedInt(const std::string& key, int defaultValue);
  /// The float entry, or the default when absent or not a number.
  static float LoadEncryptedFloat(const std::string& key, float defaultValue);
  /// The bool entry (true only for "1"), or the default when absent.
  static bool LoadEncryptedBool(const std::string& key, bool defaultValue);
  /// The text entry, or the default when absent or stored empty.
  static std::string LoadEncryptedString(const std::string& key, const std::string& defaultValue);
  /// A new record from the entry; nothing when absent or unreadable.
  template <class T>
  static std::optional<T> LoadEncryptedObject(const std::string& key) {
    const std::string text = LoadEncryptedString(key, "");
    if (text.empty()) return std::nullopt;
    T record{};
    try {
      RecordJson::Read(text, record);
    } catch (const StorageFormatError& e) {
      KeepAside(key, e.what());
      return std::nullopt;
    }
    return record;
  }

  /// Reads, then stores the result back with SaveEncryptedInt.
  static int LoadAndSaveEncryptedInt(const std::string& key, int defaultValue);
  /// Reads, then stores the result back with SaveEncryptedFloat.
  static float LoadAndSaveEncryptedFloat(const std::string& key, float defaultValue);
  /// Reads, then stores the result back with SaveEncryptedBool.
  static bool LoadAndSaveEncryptedBool(const std::string& key, bool defaultValue);
  /// Reads, then stores a non-empty result back with SaveEncryptedString.
  static std::string LoadAndSaveEncryptedString(const std::string& key, const std::string& defaultValue);

  /// Deletes the entry of the key.
  static void DeleteEncryptedKey(const std::string& key);
  /// Deletes every entry of the preference store, enciphered or not.
  static void DeleteAll();
  /// True when the entry of the key exists.
  static bool HasEncryptedKey(const std::string& key);

  /// The cipher of the entries (preference password and salt).
  static const Enc& Cipher();
  /// Renames the key's unreadable entry aside and logs one error naming the key.
  static void KeepAside(const std::string& key, const std::string& reason);
};

}  // namespace Orvane
