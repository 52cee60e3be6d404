#pragma once
// Another program at work on the files a test has open: a shell command run
// in a second process while this one goes on handling its events, as it
// would while the user looks at the window.

#include <QString>

namespace vesnor::test {

// Runs Command with /bin/sh in Dir. True when it succeeded and ended well
// within the kernel's lease break time (45 s), that is, without waiting
// for the kernel to take a lease away; a failure is reported to the test.
bool RunOtherProgram(const QString& Command, const QString& Dir);

}  // namespace vesnor::test
