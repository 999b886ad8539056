#pragma once

#include "SeriesFrame/src/Controller/SeriesPlugin.h"

// The Peridot series: a compact line array of one narrow top, a subwoofer
// and the wide Peridot-B as the last cabinet of a flown column, on one
// frame that flies and stacks them; the Peridot-B and Peridot-C point
// sources in both orientations of their horns; the subwoofer also in the
// VAV arrangement of three cabinets per SUB-array position.
class PeridotPlugin : public SeriesPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.LoudspeakerSeries.PeridotPlugin")

public:
    explicit PeridotPlugin(QObject* parent = nullptr);

    // Peridot-B is offered only in a flown column and only for its last
    // place (one cabinet left to add).
    QList<QObject*> GetNextRiggingObjectDescriptors(const QString& previousName, const QObject* previous,
        Trevalo::Mounting mounting, int cabinetsBefore, int cabinetsAfter, bool customRigging) const override;
    // A flown column that ends in Peridot-B cannot grow.
    int GetMaxLoudspeakerCount(
        Trevalo::DescriptorTypeFlags flags, QObject* sourceGroup, bool customRigging) const override;
    QString GetPartName(const QString& partNumber) const override;
    // Chains and shackles per flown column; locking pins, front and splay
    // links per cabinet; the horn note while the project uses Peridot-B.
    int GetPartCount(const QObject* sourceGroup, const QString& partNumber) const override;
    double GetStackedRiggingHardwareSplayOffset(bool flag) const override;
    // Main arrays get the project's older EASE text, point-source groups
    // the host's own writer.
    QString GetEaseFormat(Trevalo::SourceGroupType type) const override;
    int GetEaseFormatVersion(Trevalo::SourceGroupType type) const override;
    // Single cabinets only: -1 without writing for anything that is no
    // cabinet, and -1 when the cabinet could not be written.
    int ExportToEase(QObject* object, QTextStream& out) override;
};
