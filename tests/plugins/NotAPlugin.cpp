// A shared library without plug-in metadata, as a stray file in the plug-in
// folder would be.
extern "C" int TrevaloTestNotAPlugin()
{
    return 42;
}
