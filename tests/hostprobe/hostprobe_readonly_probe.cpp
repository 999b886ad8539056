#include "HostProbe/HostProbe/CommonLinuxNative.h"

#include <QString>

#include <cstdio>

// Prints "read-only" or "writable" for the path given.
int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::puts(isVolumeReadOnly(QString::fromLocal8Bit(argv[1])) ? "read-only" : "writable");
    return 0;
}
