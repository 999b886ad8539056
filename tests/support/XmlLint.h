#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace TestSupport
{

// An XML reader independent of Qt: xmllint of libxml2-utils, which
// scripts/install-deps.sh installs. A missing xmllint fails the check
// rather than skipping it.
class XmlLint
{
public:
    // Empty when xmllint finds the file well-formed; otherwise what it
    // says about the file.
    static QString Errors(const QString& path)
    {
        QByteArray output;
        if (!Run({QStringLiteral("--noout"), path}, &output))
            return output.isEmpty() ? QStringLiteral("xmllint failed on ") + path : QString::fromUtf8(output);
        return QString();
    }

    // The string value of an XPath expression over the file, as xmllint
    // prints it (followed by a line feed); empty when it fails.
    static QByteArray StringValue(const QString& path, const QString& expression)
    {
        QByteArray output;
        return Run({QStringLiteral("--xpath"), QStringLiteral("string(%1)").arg(expression), path}, &output)
            ? output
            : QByteArray();
    }

private:
    // output gets the standard output on success, the standard error
    // otherwise.
    static bool Run(const QStringList& arguments, QByteArray* output)
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        if (program.isEmpty())
        {
            *output = "xmllint (libxml2-utils) is not installed";
            return false;
        }
        QProcess lint;
        lint.start(program, arguments);
        if (!lint.waitForFinished(60000) || lint.exitStatus() != QProcess::NormalExit || lint.exitCode() != 0)
        {
            *output = lint.readAllStandardError();
            return false;
        }
        *output = lint.readAllStandardOutput();
        return true;
    }
};

} // namespace TestSupport
