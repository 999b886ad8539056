#include "SeriesResourceWriter.h"

#include "BalloonFileWriter.h"
#include "BalloonGrid.h"
#include "SeriesSheet.h"
#include "SetupCurves.h"
#include "SourceModel.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace
{
QString Identifier(const QString& name)
{
    QString identifier;
    bool upper = true;
    for (const QChar c : name)
    {
        if (c.isLetterOrNumber())
        {
            identifier += upper ? c.toUpper() : c;
            upper = false;
        }
        else
            upper = true;
    }
    if (!identifier.isEmpty() && identifier.at(0).isDigit())
        identifier.prepend('P');
    return identifier;
}
} // namespace

Trevalo::ReturnData SeriesResourceWriter::WriteFile(const QString& path, const QByteArray& content)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return Trevalo::ReturnData();
    existing.close();
    return BalloonFileWriter::Write(path, content);
}

QByteArray SeriesResourceWriter::SpectralDesireBytes(const QVector<double>& values)
{
    QByteArray content;
    QDataStream stream(&content, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
    for (double value : values)
        stream << value;
    return content;
}

QByteArray SeriesResourceWriter::QrcBytes(const QString& series, const QStringList& files)
{
    QByteArray content = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n";
    content += "<!-- Generated from data/series/" + series.toUtf8() + ".json; do not edit. -->\n";
    content += "<qresource prefix=\"/Resources\">\n";
    QStringList sorted = files;
    sorted.sort();
    for (const QString& file : sorted)
        content += "    <file>" + file.toUtf8() + "</file>\n";
    content += "</qresource>\n</RCC>\n";
    return content;
}

QByteArray SeriesResourceWriter::PartsHeaderBytes(const SeriesSheet& sheet)
{
    QByteArray content = "#pragma once\n\n// Generated from data/series/" + sheet.series.toUtf8()
        + ".json; do not edit.\n// Part numbers and rigging constants of the series.\n\n";
    content += "namespace " + sheet.series.toUtf8() + "SeriesData\n{\n\n";
    for (auto it = sheet.parts.begin(); it != sheet.parts.end(); ++it)
        content += "// " + it.key().toUtf8() + "\ninline constexpr const char* PartNumber"
            + Identifier(it.key()).toUtf8() + " = \"" + it.value().toUtf8() + "\";\n";
    content += "\n";
    for (auto it = sheet.constants.begin(); it != sheet.constants.end(); ++it)
        content += "inline constexpr double " + Identifier(it.key()).toUtf8() + " = "
            + QByteArray::number(it.value(), 'g', 17) + ";\n";
    content += "\n} // namespace " + sheet.series.toUtf8() + "SeriesData\n";
    return content;
}

Trevalo::ReturnData SeriesResourceWriter::Write(const SeriesSheet& sheet, const QString& folder)
{
    if (!QDir().mkpath(folder))
        return Trevalo::ReturnData(Trevalo::ReturnFailed, QString("Cannot create %1").arg(folder));
    Trevalo::ReturnData result;
    QStringList files;
    auto write = [&](const QString& file, const QByteArray& content) {
        files.append(file);
        const Trevalo::ReturnData written = WriteFile(QDir(folder).filePath(file), content);
        if (written.IsError())
            result += written;
    };
    auto json = [](const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Indented); };

    for (const SheetResource& cabinet : sheet.cabinets)
        write(cabinet.file, json(cabinet.json));
    for (const SheetResource& part : sheet.rigging)
        write(part.file, json(part.json));
    for (const SheetSetup& setup : sheet.setups)
        write(setup.file, json(SetupCurves::AddCurves(setup.json, sheet.acoustics.value(setup.acoustics))));
    for (const AcousticModel& model : sheet.acoustics)
    {
        if (model.balloon.empty)
            write(model.balloon.file, QByteArray());
        else
            write(model.balloon.file,
                BalloonFileWriter::Serialize(BalloonGrid::Sample(SourceModel(model), model.balloon)));
    }
    if (!sheet.spectralDesireFile.isEmpty())
        write(sheet.spectralDesireFile, SpectralDesireBytes(sheet.spectralDesire));

    // The collection and the header are the build's outputs of this step:
    // they are always rewritten, so that their time stamps say the step ran.
    result += BalloonFileWriter::Write(QDir(folder).filePath(sheet.series + ".qrc"), QrcBytes(sheet.series, files));
    result += BalloonFileWriter::Write(QDir(folder).filePath(sheet.series + "SeriesData.h"), PartsHeaderBytes(sheet));
    return result;
}
