// The files the tests read, all under tests/fixtures in this repository.
#pragma once

#include <string>

namespace kesta::test {

// The folder of the fixtures.
std::string fixturesFolder();
// The path of a fixture by its name under the folder ("jet3/nwind.mdb"). A fixture that is not
// there throws, naming it, so its test fails with that message instead of reading nothing.
std::string fixturePath(const std::string& name);
// The bytes of a fixture, whole; throws, naming it, when it is missing or cannot be read.
std::string fixtureBytes(const std::string& name);

// The Jet 3 sample of the earlier Windows format.
inline const char* const Jet3Sample = "jet3/nwind.mdb";

}  // namespace kesta::test
