/*
 * Counts kept-aside files by adding one for each name in the storage folder that AsideName
 * recognises.
 */
#include "StorageFixture.h"

#include "platform/AsideName.h"

int StorageTest::AsideFileCount() const {
  int count = 0;
  for (const auto& name : platform::FileSystem::Current().ListFiles(dir / Orvane::ObjectStorage::DefaultDirName)) {
    count += platform::AsideName::IsAside(name);
  }
  return count;
}
