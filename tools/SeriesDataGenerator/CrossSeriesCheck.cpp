/*
 * Looks for clashes between the series sheets and returns one message per clash, an empty list
 * meaning agreement. A first pass over the sheets compares each entry with maps of what was met
 * before and then enters it. A second pass checks the borrowed speakers against the finished
 * speaker map. Nothing stops at the first error, so one run reports them all.
 */
#include "CrossSeriesCheck.h"

#include "SeriesSheet.h"

#include <QFileInfo>
#include <QMap>

QStringList CrossSeriesCheck::Check(const QList<SeriesSheet>& sheets)
{
    QStringList errors;
    QMap<QString, QString> descriptorSeries;
    QMap<int, QString> speakerSeries;
    QMap<QString, QPair<QString, QString>> numberOfPart; // part name → (number, series)
    QMap<QString, QPair<QString, QString>> partOfNumber; // number → (part name, series)
    for (const SeriesSheet& sheet : sheets)
    {
        const QString file = QFileInfo(sheet.sheetPath).fileName();
        for (const SheetResource& cabinet : sheet.cabinets)
        {
            const QString name = cabinet.json.value("name").toString();
            // The lookup must come before the insert, or each name would clash with itself. The
            // series is not compared, so a name repeated within one sheet is reported too.
            if (descriptorSeries.contains(name))
                errors.append(QString("%1: cabinet '%2': field 'name': already used by the series %3")
                                  .arg(file, name, descriptorSeries.value(name)));
            // insert replaces the earlier entry, so a third user of a name is told of the second,
            // not the first.
            descriptorSeries.insert(name, sheet.series);
        }
        for (const SheetSpeaker& speaker : sheet.speakers)
        {
            if (speakerSeries.contains(speaker.speakerId))
                errors.append(QString("%1: setup '%2': field 'speakerId': %3 is already used by the series %4")
                                  .arg(file, speaker.name)
                                  .arg(speaker.speakerId)
                                  .arg(speakerSeries.value(speaker.speakerId)));
            speakerSeries.insert(speaker.speakerId, sheet.series);
        }
        for (auto it = sheet.parts.begin(); it != sheet.parts.end(); ++it)
        {
            // The same pair in several series is fine. If one series has part X as 100, X as 200
            // fails here, and Y as 100 fails the reverse check below.
            if (numberOfPart.contains(it.key()) && numberOfPart.value(it.key()).first != it.value())
                errors.append(QString("%1: part '%2': field 'partNumber': %3 differs from %4 of the series %5")
                                  .arg(file, it.key(), it.value(), numberOfPart.value(it.key()).first,
                                      numberOfPart.value(it.key()).second));
            if (partOfNumber.contains(it.value()) && partOfNumber.value(it.value()).first != it.key())
                errors.append(QString("%1: part '%2': field 'partNumber': %3 is already the number of \"%4\" (%5)")
                                  .arg(file, it.key(), it.value(), partOfNumber.value(it.value()).first,
                                      partOfNumber.value(it.value()).second));
            numberOfPart.insert(it.key(), {it.value(), sheet.series});
            partOfNumber.insert(it.value(), {it.key(), sheet.series});
        }
    }
    // A borrowed speaker must be listed, under the same id, by the sheet it
    // names.
    for (const SeriesSheet& sheet : sheets)
    {
        // This needs a pass of its own, because a sheet may borrow from one that comes later in
        // the list.
        const QString file = QFileInfo(sheet.sheetPath).fileName();
        for (const SheetSpeaker& borrowed : sheet.borrowedSpeakers)
        {
            // An id that no sheet lists yields an empty string, which differs from a named owner
            // and is reported as well.
            if (speakerSeries.value(borrowed.speakerId) != borrowed.owner)
                errors.append(QString("%1: setup '%2': field 'speakerOf': the series %3 lists no speaker %4")
                                  .arg(file, borrowed.name, borrowed.owner)
                                  .arg(borrowed.speakerId));
        }
    }
    return errors;
}
