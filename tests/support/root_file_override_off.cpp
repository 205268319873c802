#include "support/root_file_override_off.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quillmere::test {

namespace {

constexpr unsigned kOverrideBit = 1u << CAP_DAC_OVERRIDE;

// The raw calls act on the calling thread alone, which is the point: the test's other threads
// (and glibc's wrappers, which set every thread) are left as they are.
bool readRights(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data) == 0;
}

bool writeRights(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, data) == 0;
}

} // namespace

RootFileOverrideOff::RootFileOverrideOff()
{
    __user_cap_data_struct data[2]{};
    if (!readRights(data) || !(data[0].effective & kOverrideBit))
        return;
    // Off in the effective set only: it stays permitted, so the end of the scope takes it back.
    data[0].effective &= ~kOverrideBit;
    m_lowered = writeRights(data);
}

RootFileOverrideOff::~RootFileOverrideOff()
{
    __user_cap_data_struct data[2]{};
    if (!m_lowered || !readRights(data))
        return;
    data[0].effective |= kOverrideBit;
    static_cast<void>(writeRights(data));
}

} // namespace quillmere::test
