/*
 * Puts itself between SQLite and the current default file system. The constructor copies that file
 * system and registers the copy as default; Open then places a small header in front of each real
 * file and gives SQLite a table of methods that forward to the real file, with writes first
 * consulting a failure count. All open files share that one table and that one count, both held in
 * the object. So build it before opening a database, and close each connection opened through it
 * before it is destroyed.
 */
#pragma once
// A SQLite file system for tests that passes everything to the real one, except that it
// fails the next `failures` writes to any file with SQLITE_FULL, as a full disk does.
// While it lives it is SQLite's default, so stores opened meanwhile write through it.
#include <sqlite3.h>

#include <cstring>

namespace test_support {

class FailingVfs {
public:
    FailingVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "kerbside-failing";
        // SQLite allocates this many bytes for each file it opens, so the size must cover the
        // header and the real file's own structure right behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Hands the default back to the real file system. A file still open here would keep pointers
    // to `methods_` and to this object.
    ~FailingVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite holds the address of `vfs_`, and open files hold that of `methods_`, so the object
    // must stay where it was built.
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    // The next `count` writes fail.
    void FailWrites(int count) { failures_ = count; }
    // Zero after FailWrites means that each planned failure was met by a write.
    int FailuresLeft() const { return failures_; }

private:
    // `base` must come first, because SQLite hands back a sqlite3_file pointer that Of casts to
    // File.
    struct File {
        sqlite3_file base;
        FailingVfs* owner;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
    static sqlite3_file* Real(sqlite3_file* file) { return Of(file)->real(); }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FailingVfs*>(vfs->pAppData);
        File* wrapped = Of(file);
        std::memset(wrapped, 0, sizeof(File));
        wrapped->owner = self;
        const int rc = self->real_->xOpen(self->real_, name, wrapped->real(), flags, outFlags);
        // The zeroed header leaves `base.pMethods` null here, which tells SQLite there is nothing
        // to close. A failed open that did set methods goes on, so that xClose still reaches the
        // real file.
        if (wrapped->real()->pMethods == nullptr) return rc;
        // Refilled on each open, yet files of different kinds can share it: the forwarders look up
        // the method in the real file's own table. The copy carries over iVersion.
        self->methods_ = *wrapped->real()->pMethods;
        self->methods_.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
        self->methods_.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
        };
        // After FailWrites(2) two writes return SQLITE_FULL without touching the file, and the
        // third reaches it.
        self->methods_.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
            FailingVfs* owner = Of(f)->owner;
            if (owner->failures_ > 0) {
                --owner->failures_;
                return SQLITE_FULL;
            }
            return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
        };
        self->methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return Real(f)->pMethods->xTruncate(Real(f), size);
        };
        self->methods_.xSync = [](sqlite3_file* f, int syncFlags) { return Real(f)->pMethods->xSync(Real(f), syncFlags); };
        self->methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Real(f)->pMethods->xFileSize(Real(f), size);
        };
        self->methods_.xLock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); };
        self->methods_.xUnlock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); };
        self->methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        self->methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        self->methods_.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        self->methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        self->methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
        };
        self->methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int lockFlags) {
            return Real(f)->pMethods->xShmLock(Real(f), offset, n, lockFlags);
        };
        self->methods_.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        self->methods_.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
        };
        self->methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
            return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
        };
        self->methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* p) {
            return Real(f)->pMethods->xUnfetch(Real(f), offset, p);
        };
        wrapped->base.pMethods = &self->methods_;
        return rc;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    int failures_ = 0;
};

}  // namespace test_support
