// Runs a fuzz target over files and folders of inputs, once each, in name
// order: the regression check of the normal test run, built with any
// compiler. A fault aborts the program (and with sanitizers, reports it);
// an input that returns normally passes.
//
//   fuzz_<target>_replay <file or folder>...
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

QStringList InputFiles(const QString& argument)
{
    const QFileInfo info(argument);
    if (!info.isDir())
        return {argument};
    QStringList files;
    const QDir folder(argument);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        files.append(folder.filePath(name));
    return files;
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt may take its own options out of argv; the inputs are read first.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    LLVMFuzzerInitialize(&argc, &argv);
    if (arguments.isEmpty())
    {
        std::fprintf(stderr, "usage: %s <file or folder>...\n", argv[0]);
        return 2;
    }

    int count = 0;
    for (const QString& argument : arguments)
    {
        if (!QFileInfo::exists(argument))
        {
            std::fprintf(stderr, "no such input: %s\n", qUtf8Printable(argument));
            return 2;
        }
        for (const QString& path : InputFiles(argument))
        {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
            {
                std::fprintf(stderr, "cannot read %s\n", qUtf8Printable(path));
                return 2;
            }
            const QByteArray content = file.readAll();
            // A copy of exactly the input's size, so that a read past its
            // end reaches memory the sanitizers watch.
            const std::vector<uint8_t> input(content.begin(), content.end());
            LLVMFuzzerTestOneInput(input.data(), input.size());
            ++count;
        }
    }
    std::printf("%d inputs replayed\n", count);
    // The replay ends here without the static destruction of a program
    // that never shut down: the series plug-ins some targets load would be
    // unloaded by the plug-in provider's static destructor, after Qt's own
    // statics and with the pool's threads gone, an order the application
    // never runs (it unloads them in its shutdown). An empty corpus checks
    // nothing: its generator is broken.
    std::fflush(nullptr);
    std::_Exit(count > 0 ? 0 : 1);
}
