/*
 * Reads the label of the file system on a device through libblkid, which is opened at run time
 * with dlopen instead of being linked. blkid() resolves the six calls it needs once per run, and
 * hands them out only if every one was found. probedLabel then runs one probe per device that asks
 * only for the superblock label.
 */
#include "platform/label_probe.h"

#include <blkid/blkid.h>

#include <cstring>
#include <dlfcn.h>
#include <mutex>

namespace {

// The few calls of libblkid that reading a label takes.
struct Blkid {
    decltype(&blkid_new_probe_from_filename) newProbeFromFilename = nullptr;
    decltype(&blkid_probe_enable_superblocks) enableSuperblocks = nullptr;
    decltype(&blkid_probe_set_superblocks_flags) setSuperblocksFlags = nullptr;
    decltype(&blkid_do_safeprobe) doSafeprobe = nullptr;
    decltype(&blkid_probe_lookup_value) lookupValue = nullptr;
    decltype(&blkid_free_probe) freeProbe = nullptr;

    // A symbol that dlsym cannot find leaves its pointer null, and one null pointer makes the
    // whole set unusable.
    bool complete() const
    {
        return newProbeFromFilename && enableSuperblocks && setSuperblocksFlags && doSafeprobe && lookupValue &&
               freeProbe;
    }
};

template <typename Function>
void find(void *library, Function &function, const char *name)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
}

// Loaded once and kept for the run; null when the library is missing.
const Blkid *blkid()
{
    static Blkid calls;
    static const Blkid *loaded = nullptr;
    static std::once_flag once;
    // call_once makes a failed load final: when the library or any call is missing, every later
    // call returns null without trying again.
    std::call_once(once, [] {
        void *library = dlopen("libblkid.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return;
        find(library, calls.newProbeFromFilename, "blkid_new_probe_from_filename");
        find(library, calls.enableSuperblocks, "blkid_probe_enable_superblocks");
        find(library, calls.setSuperblocksFlags, "blkid_probe_set_superblocks_flags");
        find(library, calls.doSafeprobe, "blkid_do_safeprobe");
        find(library, calls.lookupValue, "blkid_probe_lookup_value");
        find(library, calls.freeProbe, "blkid_free_probe");
        if (calls.complete())
            loaded = &calls;
    });
    return loaded;
}

} // namespace

std::string probedLabel(const std::string &device)
{
    const Blkid *b = blkid();
    if (!b)
        return {};
    blkid_probe probe = b->newProbeFromFilename(device.c_str());
    if (!probe)
        return {};
    b->enableSuperblocks(probe, 1);
    b->setSuperblocksFlags(probe, BLKID_SUBLKS_LABEL);
    std::string label;
    const char *value = nullptr;
    std::size_t length = 0;
    // strnlen stops at the first NUL within length, so a terminating NUL counted in length is not
    // copied into the label.
    if (b->doSafeprobe(probe) == 0 && b->lookupValue(probe, "LABEL", &value, &length) == 0 && value)
        label.assign(value, strnlen(value, length));
    b->freeProbe(probe);
    return label;
}
