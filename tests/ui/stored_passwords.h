// Password fields of "MARK" that no copy of this program writes: hashes with other Argon2id
// parameters (some of which would cost minutes or gigabytes to check) and texts that look like
// a hash but cannot be read as one.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "document/document.h"

namespace kesta::test {

struct StoredField {
    const char* name;
    std::string stored;
};

// The head of the program's own hashes: Argon2 1.3 (19), 64 MiB given in KiB, two passes,
// one lane.
inline const std::string OwnHashHead = "$argon2id$v=19$m=65536,t=2,p=1$";

inline std::vector<StoredField> damagedPasswordFields() {
    const std::string own = document::storedFormOf("ABC");
    EXPECT_EQ(own.rfind(OwnHashHead, 0), 0u) << own;
    const std::string saltAndHash = own.substr(OwnHashHead.size());
    const std::string hash = saltAndHash.substr(saltAndHash.find('$') + 1);
    return {
        {"OtherTimeCost", "$argon2id$v=19$m=65536,t=3,p=1$" + saltAndHash},
        {"HugeTimeCost", "$argon2id$v=19$m=65536,t=2147483648,p=1$" + saltAndHash},
        {"HugeMemory", "$argon2id$v=19$m=4194304,t=2,p=1$" + saltAndHash},
        {"FourLanes", "$argon2id$v=19$m=65536,t=2,p=4$" + saltAndHash},
        {"OtherVersion", "$argon2id$v=16$m=65536,t=2,p=1$" + saltAndHash},
        {"LeadingZero", "$argon2id$v=19$m=65536,t=02,p=1$" + saltAndHash},
        {"HeadOnly", OwnHashHead},
        {"ShortSalt", OwnHashHead + "c2FsdA$" + hash},
        {"NotBase64", OwnHashHead + "!!!!!!!!!!!!!!!!!!!!!!$" + hash},
        {"NoHash", OwnHashHead + saltAndHash.substr(0, saltAndHash.find('$'))},
        {"ExtraField", own + "$QUJD"},
        // 128 characters: the field holds them, no hash of libsodium's is that long.
        {"LongerThanAnyHash", own + std::string(128 - own.size(), 'A')},
    };
}

}  // namespace kesta::test
