/*
 * Sets up the Pyrite monitors as pure table data, which the constructor hands to SeriesPlugin
 * without overriding anything. The table holds point-source and additional amplifier rows but no
 * flying frame, succession or column limit of its own. Variants are told apart by name, and
 * aliases lead older names to current ones.
 */
#include "Pyrite/src/Controller/PyritePlugin.h"

#include "PyriteSeriesData.h"

namespace
{

const QString kA = QStringLiteral("Pyrite-A");
const QString kB5070 = QStringLiteral("Pyrite-B-50x70");
const QString kB7050 = QStringLiteral("Pyrite-B-70x50");
const QString kBAct5070 = QStringLiteral("Pyrite-B-act-50x70");
const QString kBAct7050 = QStringLiteral("Pyrite-B-act-70x50");
const QString kC5080 = QStringLiteral("Pyrite-C-50x80");
const QString kC8050 = QStringLiteral("Pyrite-C-80x50");
const QString kCAct5080 = QStringLiteral("Pyrite-C-act-50x80");
const QString kCAct8050 = QStringLiteral("Pyrite-C-act-80x50");
const QString kD = QStringLiteral("Pyrite-D");
const QString kDAct = QStringLiteral("Pyrite-D-act");
const QString kE = QStringLiteral("Pyrite-E");

SeriesTable PyriteTable()
{
    using namespace Trevalo;
    // The preset must come first, since the fields not mentioned below keep its values.
    SeriesTable t = SeriesTable::PointSourceFamily();
    t.name = QStringLiteral("Monitors");
    t.id = 16;
    // First choice for point-source groups.
    t.SetPriorities(800);
    // Has to follow SetPriorities, so that 1500 and not the common 800 stands for point-source
    // groups.
    t.priorityPointSource = 1500;
    t.cabinetFiles = QStringList{QStringLiteral("Pyrite-A.json"), QStringLiteral("Pyrite-B_50x70.json"),
        QStringLiteral("Pyrite-B_70x50.json"), QStringLiteral("Pyrite-B_act_50x70.json"),
        QStringLiteral("Pyrite-B_act_70x50.json"), QStringLiteral("Pyrite-C_50x80.json"),
        QStringLiteral("Pyrite-C_80x50.json"), QStringLiteral("Pyrite-C_act_50x80.json"),
        QStringLiteral("Pyrite-C_act_80x50.json"), QStringLiteral("Pyrite-D.json"), QStringLiteral("Pyrite-D_act.json"),
        QStringLiteral("Pyrite-E.json")};
    // The first descriptor of each model in the list of all: every variant
    // counts under its model's article.
    t.partCabinets = QStringList{kA, kB5070, kC5080, kD, kE};
    // Names of older projects: the horizontally wide orientation.
    t.aliases = {{QStringLiteral("Pyrite-B"), kB7050}, {QStringLiteral("Pyrite-B act."), kBAct7050},
        {QStringLiteral("Pyrite-C"), kC8050}, {QStringLiteral("Pyrite-C act."), kCAct8050}};

    // All twelve variants, in the same order as the cabinet files above. A new variant needs an
    // entry in both lists.
    const QStringList all{
        kA, kB5070, kB7050, kBAct5070, kBAct7050, kC5080, kC8050, kCAct5080, kCAct8050, kD, kDAct, kE};
    // One orientation per variant, the horizontally wide one.
    const QStringList additional{kA, kB7050, kBAct7050, kC8050, kCAct8050, kD, kDAct, kE};
    // Both orientations can be chosen for point-source groups, but the amplifier row uses the
    // shorter list, so Pyrite-B appears there only as 70x50. No row names a main array or a SUB
    // array.
    t.descriptorRows = {
        {DescriptorAll, all, QString()},
        {DescriptorPointSource, all, kA},
        {DescriptorPointSource | DescriptorTop, all, QString()},
        {DescriptorAdditionalAmplifier, additional, kA},
    };

    // Only the splay link gets a breaking load here; the other rigging limits keep what the preset
    // gave them.
    t.breakingLoadSplaylink = PyriteSeriesData::BreakingLoadSplaylink;
    t.splaylinks = 1;
    t.frontlinks = 1;
    t.canAssemblePointSources = true;
    // The host calls the shared point-source writer once per cabinet.
    t.SetEaseExport(1);
    return t;
}

} // namespace

PyritePlugin::PyritePlugin(QObject* parent) : SeriesPlugin(PyriteTable(), parent) {}
