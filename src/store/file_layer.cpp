// What the layer saves is a system call for every few bytes of the journal and a sync of the folder at every
// commit. It changes nothing of what reaches the disk before each sync, nor of the order of the syncs, so the
// database is as safe as through the system's own layer. It relies on full sync: SQLite then syncs the journal before
// it writes a page of the database, so what was gathered is out by then. Below full sync it would have to write out
// before every write of the database file.

#include "store/file_layer.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#ifdef __linux__
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace zan {
namespace {

constexpr char layerName[] = "zantovar";
/// Gathered journal bytes are written once they reach this much: the system's layer writes less than 128 KiB at a
/// time, and a page record is at most 64 KiB and 8 bytes.
constexpr std::size_t mostGathered = 64 << 10;

/// A file that has stood under a name since it was made: the same device, number and time of making.
using FileIdentity = std::tuple<std::uint32_t, std::uint32_t, std::uint64_t, std::int64_t, std::uint32_t>;

std::optional<FileIdentity> identityOf(const char* path)
{
#ifdef __linux__
    struct statx status = {};
    if (statx(AT_FDCWD, path, 0, STATX_INO | STATX_TYPE | STATX_BTIME, &status) != 0 || !S_ISREG(status.stx_mode)
        || !(status.stx_mask & STATX_BTIME))
        return std::nullopt;
    return FileIdentity{status.stx_dev_major, status.stx_dev_minor, status.stx_ino, status.stx_btime.tv_sec,
                        status.stx_btime.tv_nsec};
#else
    // Without a time of making, a number that the system gave to a removed file could be taken for it.
    (void)path;
    return std::nullopt;
#endif
}

/// Journals whose folder this process has synced since they were made, so that their names outlast a power cut.
class DurableNames {
public:
    void add(const char* path)
    {
        if (const auto identity = identityOf(path)) {
            const std::scoped_lock lock(m_mutex);
            m_files.insert(*identity);
        }
    }

    bool contains(const char* path) const
    {
        const auto identity = identityOf(path);
        const std::scoped_lock lock(m_mutex);
        return identity && m_files.contains(*identity);
    }

private:
    mutable std::mutex m_mutex;
    std::set<FileIdentity> m_files;
};

DurableNames durableNames;

/// A file as the layer opened it. The system's own file lies behind it in the same memory.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    const char* name;
    bool isJournal;
    /// Opened with the right to make it: the system's layer syncs the folder at the first sync.
    bool mayBeNew;
    bool synced;
    /// The lock that this connection holds on the file, as SQLite's levels count.
    int lock;
    std::vector<char> gathered;
    sqlite3_int64 gatheredAt;
};

constexpr std::size_t realOffset =
    (sizeof(File) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);

File& of(sqlite3_file* file)
{
    return *reinterpret_cast<File*>(file);
}

sqlite3_file* real(sqlite3_file* file)
{
    return of(file).real;
}

const sqlite3_io_methods& realMethods(sqlite3_file* file)
{
    return *of(file).real->pMethods;
}

sqlite3_vfs* systemLayerOf(sqlite3_vfs* layer)
{
    return static_cast<sqlite3_vfs*>(layer->pAppData);
}

/// Writes what was gathered. A failure is told by the call that needed the bytes written.
int writeGathered(File& file)
{
    if (file.gathered.empty())
        return SQLITE_OK;
    const int code = file.real->pMethods->xWrite(file.real, file.gathered.data(),
                                                 static_cast<int>(file.gathered.size()), file.gatheredAt);
    file.gathered.clear();
    return code;
}

int closeFile(sqlite3_file* file)
{
    File& self = of(file);
    const int written = writeGathered(self);
    const int closed = realMethods(file).xClose(real(file));
    self.~File();
    return written != SQLITE_OK ? written : closed;
}

int readFile(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    if (const int code = writeGathered(of(file)); code != SQLITE_OK)
        return code;
    return realMethods(file).xRead(real(file), buffer, amount, offset);
}

/// The journal is written from its start onwards, a page record in three pieces: they are gathered until the next
/// call that is not the write that follows on.
int writeFile(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    File& self = of(file);
    if (!self.isJournal)
        return realMethods(file).xWrite(real(file), buffer, amount, offset);
    const auto* bytes = static_cast<const char*>(buffer);
    const bool followsOn = !self.gathered.empty() && offset == self.gatheredAt + std::ssize(self.gathered);
    if (!followsOn || self.gathered.size() + amount > mostGathered) {
        if (const int code = writeGathered(self); code != SQLITE_OK)
            return code;
        self.gatheredAt = offset;
    }
    self.gathered.insert(self.gathered.end(), bytes, bytes + amount);
    return SQLITE_OK;
}

int truncateFile(sqlite3_file* file, sqlite3_int64 size)
{
    if (const int code = writeGathered(of(file)); code != SQLITE_OK)
        return code;
    return realMethods(file).xTruncate(real(file), size);
}

int syncFile(sqlite3_file* file, int flags)
{
    File& self = of(file);
    if (const int code = writeGathered(self); code != SQLITE_OK)
        return code;
    const int code = realMethods(file).xSync(real(file), flags);
    if (code == SQLITE_OK && self.isJournal && self.mayBeNew && !self.synced)
        durableNames.add(self.name);
    self.synced = self.synced || code == SQLITE_OK;
    return code;
}

int fileSize(sqlite3_file* file, sqlite3_int64* size)
{
    if (const int code = writeGathered(of(file)); code != SQLITE_OK)
        return code;
    return realMethods(file).xFileSize(real(file), size);
}

int lockFile(sqlite3_file* file, int level)
{
    const int code = realMethods(file).xLock(real(file), level);
    if (code == SQLITE_OK)
        of(file).lock = std::max(of(file).lock, level);
    return code;
}

int unlockFile(sqlite3_file* file, int level)
{
    const int code = realMethods(file).xUnlock(real(file), level);
    if (code == SQLITE_OK)
        of(file).lock = std::min(of(file).lock, level);
    return code;
}

int checkReservedLock(sqlite3_file* file, int* isReserved)
{
    return realMethods(file).xCheckReservedLock(real(file), isReserved);
}

int controlFile(sqlite3_file* file, int operation, void* argument)
{
    if (const int code = writeGathered(of(file)); code != SQLITE_OK)
        return code;
    return realMethods(file).xFileControl(real(file), operation, argument);
}

int sectorSize(sqlite3_file* file)
{
    return realMethods(file).xSectorSize(real(file));
}

int deviceCharacteristics(sqlite3_file* file)
{
    return realMethods(file).xDeviceCharacteristics(real(file));
}

int mapShared(sqlite3_file* file, int region, int size, int extend, void volatile** memory)
{
    return realMethods(file).iVersion >= 2 ? realMethods(file).xShmMap(real(file), region, size, extend, memory)
                                           : SQLITE_IOERR;
}

int lockShared(sqlite3_file* file, int offset, int count, int flags)
{
    return realMethods(file).iVersion >= 2 ? realMethods(file).xShmLock(real(file), offset, count, flags)
                                           : SQLITE_IOERR;
}

void sharedBarrier(sqlite3_file* file)
{
    if (realMethods(file).iVersion >= 2)
        realMethods(file).xShmBarrier(real(file));
}

int unmapShared(sqlite3_file* file, int deleteFlag)
{
    return realMethods(file).iVersion >= 2 ? realMethods(file).xShmUnmap(real(file), deleteFlag) : SQLITE_OK;
}

int fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pages)
{
    if (realMethods(file).iVersion < 3) {
        *pages = nullptr;
        return SQLITE_OK;
    }
    if (const int code = writeGathered(of(file)); code != SQLITE_OK)
        return code;
    return realMethods(file).xFetch(real(file), offset, amount, pages);
}

int unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pages)
{
    return realMethods(file).iVersion >= 3 ? realMethods(file).xUnfetch(real(file), offset, pages) : SQLITE_OK;
}

const sqlite3_io_methods fileMethods = {
    3,
    closeFile,
    readFile,
    writeFile,
    truncateFile,
    syncFile,
    fileSize,
    lockFile,
    unlockFile,
    checkReservedLock,
    controlFile,
    sectorSize,
    deviceCharacteristics,
    mapShared,
    lockShared,
    sharedBarrier,
    unmapShared,
    fetch,
    unfetch,
};

/// Opens through the system's layer; on failure the file is left as SQLite expects it, without methods.
int openReal(sqlite3_vfs* layer, const char* name, File& file, int flags, int* outFlags)
{
    file.real->pMethods = nullptr;
    const int code = systemLayerOf(layer)->xOpen(systemLayerOf(layer), name, file.real, flags, outFlags);
    if (code != SQLITE_OK && file.real->pMethods) {
        file.real->pMethods->xClose(file.real);
        file.real->pMethods = nullptr;
    }
    return code;
}

int openFile(sqlite3_vfs* layer, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    File& self = *new (file) File{};
    self.real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + realOffset);
    self.name = name;
    self.isJournal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0;

    int code = SQLITE_CANTOPEN;
    // Opened without the right to make it, the system's layer does not sync the folder: the name is durable.
    if (self.isJournal && name && (flags & SQLITE_OPEN_CREATE) && durableNames.contains(name))
        code = openReal(layer, name, self, flags & ~(SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE), outFlags);
    if (code != SQLITE_OK) {
        self.mayBeNew = (flags & SQLITE_OPEN_CREATE) != 0;
        code = openReal(layer, name, self, flags, outFlags);
    }
    if (code != SQLITE_OK) {
        self.~File();
        file->pMethods = nullptr;
        return code;
    }
    file->pMethods = &fileMethods;
    return SQLITE_OK;
}

int deleteFile(sqlite3_vfs* layer, const char* name, int syncFolder)
{
    return systemLayerOf(layer)->xDelete(systemLayerOf(layer), name, syncFolder);
}

int accessFile(sqlite3_vfs* layer, const char* name, int flags, int* result)
{
    return systemLayerOf(layer)->xAccess(systemLayerOf(layer), name, flags, result);
}

int fullPathname(sqlite3_vfs* layer, const char* name, int size, char* result)
{
    return systemLayerOf(layer)->xFullPathname(systemLayerOf(layer), name, size, result);
}

void* openLibrary(sqlite3_vfs* layer, const char* name)
{
    return systemLayerOf(layer)->xDlOpen(systemLayerOf(layer), name);
}

void libraryError(sqlite3_vfs* layer, int size, char* message)
{
    systemLayerOf(layer)->xDlError(systemLayerOf(layer), size, message);
}

void (*librarySymbol(sqlite3_vfs* layer, void* library, const char* symbol))()
{
    return systemLayerOf(layer)->xDlSym(systemLayerOf(layer), library, symbol);
}

void closeLibrary(sqlite3_vfs* layer, void* library)
{
    systemLayerOf(layer)->xDlClose(systemLayerOf(layer), library);
}

int randomness(sqlite3_vfs* layer, int size, char* result)
{
    return systemLayerOf(layer)->xRandomness(systemLayerOf(layer), size, result);
}

int sleepFor(sqlite3_vfs* layer, int microseconds)
{
    return systemLayerOf(layer)->xSleep(systemLayerOf(layer), microseconds);
}

int currentTime(sqlite3_vfs* layer, double* time)
{
    return systemLayerOf(layer)->xCurrentTime(systemLayerOf(layer), time);
}

int lastError(sqlite3_vfs* layer, int size, char* message)
{
    return systemLayerOf(layer)->xGetLastError
               ? systemLayerOf(layer)->xGetLastError(systemLayerOf(layer), size, message)
               : 0;
}

int currentTimeInt64(sqlite3_vfs* layer, sqlite3_int64* time)
{
    return systemLayerOf(layer)->xCurrentTimeInt64(systemLayerOf(layer), time);
}

int setSystemCall(sqlite3_vfs* layer, const char* name, sqlite3_syscall_ptr call)
{
    return systemLayerOf(layer)->xSetSystemCall(systemLayerOf(layer), name, call);
}

sqlite3_syscall_ptr getSystemCall(sqlite3_vfs* layer, const char* name)
{
    return systemLayerOf(layer)->xGetSystemCall(systemLayerOf(layer), name);
}

const char* nextSystemCall(sqlite3_vfs* layer, const char* name)
{
    return systemLayerOf(layer)->xNextSystemCall(systemLayerOf(layer), name);
}

sqlite3_vfs* registeredLayer()
{
    sqlite3_vfs* systemLayer = sqlite3_vfs_find(nullptr);
    // The unix layer has all three versions; a system with less is served by its own layer alone.
    if (!systemLayer || systemLayer->iVersion < 3)
        return systemLayer;
    static sqlite3_vfs layer = {
        3,
        static_cast<int>(realOffset) + systemLayer->szOsFile,
        systemLayer->mxPathname,
        nullptr,
        layerName,
        systemLayer,
        openFile,
        deleteFile,
        accessFile,
        fullPathname,
        openLibrary,
        libraryError,
        librarySymbol,
        closeLibrary,
        randomness,
        sleepFor,
        currentTime,
        lastError,
        currentTimeInt64,
        setSystemCall,
        getSystemCall,
        nextSystemCall,
    };
    sqlite3_vfs_register(&layer, 0);
    return &layer;
}

} // namespace

std::optional<int> lockHeld(sqlite3_file* file)
{
    if (!file || file->pMethods != &fileMethods)
        return std::nullopt;
    return of(file).lock;
}

const char* fileLayerName()
{
    static const sqlite3_vfs* const layer = registeredLayer();
    return layer ? layer->zName : nullptr;
}

} // namespace zan
