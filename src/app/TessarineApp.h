#pragma once

#include <QStringList>

// The program: makes sure it is the only Tessarine of this user session, then runs the
// application around the delegate until the user quits.
class TessarineApp final
{
public:
    TessarineApp(int &argc, char **argv);

    int exec();

    // Whether the arguments carry the mark of a relaunch by the permission manager: such a
    // start waits for the instance that relaunched it to end instead of handing over to it.
    static bool isRelaunch(const QStringList &arguments);

private:
    int &m_argc;
    char **m_argv;
};
