/*
 * Passes SQLite's file calls through to the VFS that was the default at construction, counting
 * sync requests and write-ahead log bytes on the way. The constructor finds that VFS and registers
 * the wrapper in front of it; from then on Open sets up each file as a pair, and the file methods
 * use Real to reach the system's half. The counters and the pointer to the real VFS are globals
 * shared by all connections, so two live instances would mix their counts. Connections opened
 * through the layer must be closed before the object goes, because SQLite keeps using the VFS
 * record stored inside it.
 */
#include "storage/SyncCountingVfs.h"

#include <atomic>

namespace {

std::atomic<int64_t> gSyncs{0};
std::atomic<int64_t> gLogBytes{0};
sqlite3_vfs* gReal = nullptr;

// Our file: the system's file follows it in the same allocation.
struct CountingFile {
  // Must stay the first member: SQLite hands back a sqlite3_file pointer, and the casts to
  // CountingFile rely on both sharing one address.
  sqlite3_file base;
  bool log;  // a write-ahead log, whose bytes are counted
  // The system's file starts right after this struct, in the extra room that szOsFile asks SQLite
  // to allocate.
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<CountingFile*>(f)->real(); }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), p, n, at); }
// Counts the bytes requested before forwarding, so a failed write counts too. A log frame for a
// 4096-byte page adds 24 + 4096 = 4120 bytes; a checkpoint's writes to the database file add
// nothing, as its log flag is false.
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
  if (reinterpret_cast<CountingFile*>(f)->log) gLogBytes += n;
  return Real(f)->pMethods->xWrite(Real(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
// Counts the request whatever its flags or result.
int Sync(sqlite3_file* f, int flags) {
  gSyncs += 1;
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), at, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

// Filled by position, so the order must follow sqlite3_io_methods. Version 3 is what makes SQLite
// look at the shared-memory methods (since 2) and at Fetch and Unfetch (since 3).
const sqlite3_io_methods kMethods = {3,        Close,      Read,     Write,      Truncate,    Sync,
                                     FileSize, Lock,       Unlock,   CheckReservedLock, FileControl, SectorSize,
                                     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<CountingFile*>(f);
  // Cleared first because SQLite calls xClose after a failed open whenever pMethods is set.
  file->base.pMethods = nullptr;
  file->log = (flags & SQLITE_OPEN_WAL) != 0;
  const int rc = gReal->xOpen(gReal, name, file->real(), flags, outFlags);
  // Only a file the system opened has methods to forward to (and to close).
  if (file->real()->pMethods) file->base.pMethods = &kMethods;
  return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
  // Counted even if the deletion then fails; a deletion without a folder sync adds nothing.
  if (syncFolder) gSyncs += 1;
  return gReal->xDelete(gReal, name, syncFolder);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return gReal->xAccess(gReal, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return gReal->xFullPathname(gReal, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return gReal->xDlOpen(gReal, name); }
void DlError(sqlite3_vfs*, int n, char* out) { gReal->xDlError(gReal, n, out); }
void (*DlSym(sqlite3_vfs*, void* lib, const char* symbol))(void) { return gReal->xDlSym(gReal, lib, symbol); }
void DlClose(sqlite3_vfs*, void* lib) { gReal->xDlClose(gReal, lib); }
int Randomness(sqlite3_vfs*, int n, char* out) { return gReal->xRandomness(gReal, n, out); }
int Sleep(sqlite3_vfs*, int us) { return gReal->xSleep(gReal, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return gReal->xCurrentTime(gReal, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return gReal->xGetLastError(gReal, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return gReal->xCurrentTimeInt64(gReal, out); }

}  // namespace

SyncCountingVfs::SyncCountingVfs() {
  // Has to come before the registration below, or the lookup could return this layer and every
  // call would forward to itself.
  gReal = sqlite3_vfs_find(nullptr);
  // Version 2 brought xCurrentTimeInt64, which is forwarded below; with an older VFS or none,
  // installed() stays false.
  if (!gReal || gReal->iVersion < 2) return;
  vfs_.iVersion = 2;
  // Room for both halves: with a 16-byte CountingFile and a 120-byte system file, SQLite allocates
  // 136 bytes per file.
  vfs_.szOsFile = static_cast<int>(sizeof(CountingFile)) + gReal->szOsFile;
  vfs_.mxPathname = gReal->mxPathname;
  vfs_.zName = "sync-counting";
  vfs_.xOpen = Open;
  vfs_.xDelete = Delete;
  vfs_.xAccess = Access;
  vfs_.xFullPathname = FullPathname;
  vfs_.xDlOpen = DlOpen;
  vfs_.xDlError = DlError;
  vfs_.xDlSym = DlSym;
  vfs_.xDlClose = DlClose;
  vfs_.xRandomness = Randomness;
  vfs_.xSleep = Sleep;
  vfs_.xCurrentTime = CurrentTime;
  vfs_.xGetLastError = GetLastError;
  vfs_.xCurrentTimeInt64 = CurrentTimeInt64;
  gSyncs = 0;
  gLogBytes = 0;
  // The 1 makes this the default VFS, so connections that name no VFS are counted as well.
  installed_ = sqlite3_vfs_register(&vfs_, 1) == SQLITE_OK;
}

SyncCountingVfs::~SyncCountingVfs() {
  if (installed_) sqlite3_vfs_unregister(&vfs_);
}

int64_t SyncCountingVfs::Syncs() { return gSyncs.load(); }

int64_t SyncCountingVfs::LogBytes() { return gLogBytes.load(); }
