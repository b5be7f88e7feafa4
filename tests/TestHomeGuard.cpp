// Built into every test: a test runs only inside a temporary home folder of its own
// (scripts/with-test-home), since one started bare would read and write the user's real
// settings, library and captures.
#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

bool insideItsOwnHome()
{
    const QByteArray root = qgetenv("TESSARINE_TEST_HOME");
    if (root.isEmpty() || qgetenv("HOME") != root + "/home")
        return false;
    for (const char *folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                               "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        if (!qgetenv(folder).startsWith(root + '/'))
            return false;
    }
    return true;
}

const bool guarded = [] {
    if (!insideItsOwnHome()) {
        std::fputs("This test runs only inside a home folder of its own: start it as "
                   "scripts/with-test-home TEST (ctest does).\n",
                   stderr);
        std::exit(2);
    }
    return true;
}();

} // namespace
