#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace TestSupport
{

// Reads a DXF file with an independent reader (python3 with ezdxf) and
// returns one line per entity of the model space: its type, its layer and
// its coordinates, "3DFACE|layer|x1,y1,z1|x2,y2,z2|x3,y3,z3|x4,y4,z4" for a
// face, numbers printed with Python's repr. The first line is "ok" when the
// reader opened the file. A test that finds no python3 with ezdxf fails
// with MissingReader: the install script provides python3-ezdxf.
class DxfReadBack
{
public:
    static constexpr const char* MissingReader =
        "no python3 with ezdxf (Debian python3-ezdxf, installed by scripts/install-deps.sh)";

    // A python3 that imports ezdxf; empty when there is none.
    static QString FindPython()
    {
        for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")})
        {
            QProcess probe;
            probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import ezdxf")});
            if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
                return candidate;
        }
        return QString();
    }

    // errorOutput gets the reader's standard error when it fails.
    static QStringList Read(const QString& python, const QString& path, QString* errorOutput = nullptr)
    {
        static const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print("ok")
for e in doc.modelspace():
    t = e.dxftype()
    if t == "3DFACE":
        pts = [e.dxf.get(n) for n in ("vtx0", "vtx1", "vtx2", "vtx3")]
        print("|".join([t, e.dxf.layer] + [",".join(repr(float(c)) for c in (p.x, p.y, p.z)) for p in pts]))
    else:
        print(t + "|" + e.dxf.layer)
)";
        QProcess reader;
        reader.start(python, {QStringLiteral("-c"), QString::fromLatin1(script), path});
        if (!reader.waitForFinished(60000) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        {
            if (errorOutput)
                *errorOutput = QString::fromUtf8(reader.readAllStandardError());
            return {QStringLiteral("failed")};
        }
        return QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

} // namespace TestSupport
