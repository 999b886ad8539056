// Generates the resource files of the loudspeaker series from their source
// sheets (data/series/<Series>.json) and the remote-driver database.
//
//   SeriesDataGenerator generate <sheet> <folder>
//   SeriesDataGenerator database <database file> <sheet>...
//   SeriesDataGenerator validate <sheet> <resource bundle (.rcc)> [<database file>]
//
// Every fault of a sheet is printed as "<sheet>: <item>: field '<field>':
// <reason>" and makes the program exit with 1, which fails the build.

#include "CrossSeriesCheck.h"
#include "RemoteDriverDatabase.h"
#include "SeriesResourceWriter.h"
#include "SeriesSheet.h"
#include "SeriesValidation.h"
#include "SheetChecker.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace
{

int Usage()
{
    QTextStream(stderr) << "usage: SeriesDataGenerator generate <sheet> <folder>\n"
                           "       SeriesDataGenerator database <database file> <sheet>...\n"
                           "       SeriesDataGenerator validate <sheet> <resource bundle> [<database file>]\n";
    return 2;
}

bool LoadSheet(const QString& path, SeriesSheet& sheet)
{
    SheetChecker checker(QFileInfo(path).fileName());
    sheet = SeriesSheet::Load(path, checker);
    for (const QString& error : checker.GetErrors())
        QTextStream(stderr) << error << "\n";
    return !checker.HasErrors();
}

int Fail(const Trevalo::ReturnData& result)
{
    QTextStream(stderr) << result.message << "\n";
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() < 3)
        return Usage();
    const QString mode = arguments.at(0);

    if (mode == "generate" && arguments.size() == 3)
    {
        SeriesSheet sheet;
        if (!LoadSheet(arguments.at(1), sheet))
            return 1;
        const Trevalo::ReturnData result = SeriesResourceWriter::Write(sheet, arguments.at(2));
        return result.IsError() ? Fail(result) : 0;
    }
    if (mode == "database")
    {
        QList<SeriesSheet> sheets;
        bool ok = true;
        for (const QString& path : arguments.mid(2))
        {
            SeriesSheet sheet;
            ok = LoadSheet(path, sheet) && ok;
            sheets.append(sheet);
        }
        if (!ok)
            return 1;
        const QStringList errors = CrossSeriesCheck::Check(sheets);
        for (const QString& error : errors)
            QTextStream(stderr) << error << "\n";
        if (!errors.isEmpty())
            return 1;
        const Trevalo::ReturnData result = RemoteDriverDatabase::Write(arguments.at(1), sheets);
        return result.IsError() ? Fail(result) : 0;
    }
    if (mode == "validate" && (arguments.size() == 3 || arguments.size() == 4))
    {
        SeriesSheet sheet;
        if (!LoadSheet(arguments.at(1), sheet))
            return 1;
        QString report;
        const Trevalo::ReturnData result = SeriesValidation::Run(sheet, arguments.at(2), arguments.value(3), report);
        QTextStream(stdout) << report;
        return result.IsError() ? Fail(result) : 0;
    }
    return Usage();
}
