#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace TestSupport
{

// Reads a CSV file back with Python's csv module, as a spreadsheet user's
// script would: the file must be UTF-8 (a strict decode) and its records
// are split by the given delimiter. A missing python3 or an unreadable
// file is an error (Error()), never an empty pass.
class CsvReadBack
{
public:
    CsvReadBack(const QString& path, QChar delimiter)
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty())
        {
            m_error = QStringLiteral("python3 is missing");
            return;
        }
        const QString script =
            QStringLiteral("import csv, json, sys\n"
                           "with open(sys.argv[1], encoding='utf-8', errors='strict', newline='') as f:\n"
                           "    data = f.read()\n"
                           "if data.startswith('\\ufeff'): sys.exit('byte-order mark')\n"
                           "if '\\r' in data: sys.exit('carriage return in the file')\n"
                           "print(json.dumps(list(csv.reader(data.splitlines(True), delimiter=sys.argv[2]))))\n");
        QProcess process;
        process.start(python, {QStringLiteral("-c"), script, path, QString(delimiter)});
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
        {
            m_error = QString::fromUtf8(process.readAllStandardError()).trimmed();
            if (m_error.isEmpty())
                m_error = QStringLiteral("python3 did not read the file");
            return;
        }
        const QJsonArray rows = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
        for (const QJsonValue& row : rows)
        {
            QStringList fields;
            for (const QJsonValue& field : row.toArray())
                fields << field.toString();
            m_rows << fields;
        }
    }

    QString Error() const { return m_error; }
    QList<QStringList> Rows() const { return m_rows; }

private:
    QString m_error;
    QList<QStringList> m_rows;
};

} // namespace TestSupport
