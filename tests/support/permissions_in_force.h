// Permission cases tested also when the tests run as root: for a scope, the calling thread sets
// aside the capabilities with which root passes the permissions of files and folders
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) and takes them back at its end. The user stays who it
// is, so it still passes the closed folders it owns (a checkout under /root, a temporary folder
// made by mktemp -d) and still starts the programs in them; a file or folder of its own that
// denies it reading or writing now denies it, as it would any other user. A program started
// meanwhile as root gets root's capabilities again.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kesta::test {

class PermissionsInForce {
public:
    PermissionsInForce() {
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            reduced[CAP_TO_INDEX(cap)].effective &= ~CAP_TO_MASK(cap);
        changed_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~PermissionsInForce() {
        if (changed_) ::syscall(SYS_capset, &header_, saved_);
    }
    PermissionsInForce(const PermissionsInForce&) = delete;
    PermissionsInForce& operator=(const PermissionsInForce&) = delete;

    // Whether the thread now meets every permission: the capabilities were set aside, or it
    // had neither of them.
    bool inForce() const {
        if (changed_) return true;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct now[2]{};
        if (::syscall(SYS_capget, &header, now) != 0) return ::geteuid() != 0;
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            if (now[CAP_TO_INDEX(cap)].effective & CAP_TO_MASK(cap)) return false;
        return true;
    }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool changed_ = false;
};

}  // namespace kesta::test
