/*
 * Hands the command line to TessarineApp and returns its result.
 */
#include "app/TessarineApp.h"

int main(int argc, char *argv[])
{
    TessarineApp app(argc, argv);
    return app.exec();
}
