/*
 * Entry point: hands the command line to runDesktop and returns its exit code.
 */
#include "app/startup.h"

int main(int argc, char* argv[])
{
    return runDesktop(argc, argv);
}
