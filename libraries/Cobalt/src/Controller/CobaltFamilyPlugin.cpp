#include "Cobalt/src/Controller/CobaltFamilyPlugin.h"

#include "Mechanics/Data/MainArray_Interface.h"
#include "Mechanics/Data/RiggingObject_Interface.h"
#include "SeriesFrame/src/Controller/CompressionLoadLimits.h"

const QString CobaltFamilyPlugin::GraniteSub = QStringLiteral("Granite");

void CobaltFamilyPlugin::AddFamilyRows(SeriesTable* table, const Cabinets& c, const CountedParts& parts)
{
    using namespace Trevalo;
    const QString& g = GraniteSub;
    table->lookupNames = QStringList{c.narrow, c.wide, c.sub, c.upright, g};
    // The part list counts the cabinets of a stacked column.
    table->partCabinets = QStringList{c.sub, c.narrow, c.wide, g};
    table->descriptorRows = {
        {DescriptorAll, {c.sub, c.upright, c.narrow, c.wide, g}, c.narrow},
        {DescriptorMainArray, {c.narrow, c.wide, c.sub}, c.narrow},
        {DescriptorSubArray, {c.sub, c.upright}, c.sub},
        {DescriptorPointSource, {c.sub, g}, c.sub},
        {DescriptorSub, {c.sub, g}, QString()},
        {DescriptorPointSource | DescriptorSub, {c.sub, g}, c.sub},
        {DescriptorAdditionalAmplifier, {c.sub, c.narrow, c.wide, g}, c.narrow},
        {DescriptorMainArray | DescriptorSub, {c.sub, g}, c.sub},
        {DescriptorMainArray | DescriptorTop, {c.narrow, c.wide}, c.narrow},
        {DescriptorMainArray | DescriptorTop | DescriptorNarrowDispersion, {c.narrow}, c.narrow},
        {DescriptorMainArray | DescriptorTop | DescriptorWideDispersion, {c.wide}, c.wide},
        {DescriptorMainArray | DescriptorStacked, {c.sub, c.narrow, c.wide, g}, c.narrow},
    };
    table->countsWhenFlown = {{parts.hoistChain, 2}, {parts.aimingPlate, 1}, {parts.flyingFrameSet, 1}};
    table->hasPartListHint = true;
}

CobaltFamilyPlugin::CobaltFamilyPlugin(const SeriesTable& table, const Cabinets& cabinets, const CountedParts& parts,
    const QString& loadLimitsConfig, QObject* parent)
    : SeriesPlugin(table, parent), m_cabinets(cabinets), m_parts(parts), m_loadLimitsConfig(loadLimitsConfig)
{
}

int CobaltFamilyPlugin::GetPartCount(const QObject* sourceGroup, const QString& partNumber) const
{
    const auto* array = qobject_cast<MainArray_Interface*>(sourceGroup);
    if (array)
    {
        const bool flown = array->IsFlown();
        const bool compression = array->IsCompressionModeEnabled();
        const bool onCart = array->GetMounting() == Trevalo::MountingStackedCart;
        if (partNumber == m_parts.compressionSet && compression)
            return flown ? 1 : 0;
        if (partNumber == m_parts.touringCart)
            return compression && onCart ? 1 : 0;
        if (partNumber == m_parts.touringCartTension)
            return !compression && onCart ? 1 : 0;
    }
    return SeriesPlugin::GetPartCount(sourceGroup, partNumber);
}

QList<double> CobaltFamilyPlugin::GetStackedRiggingHardwareSplays(
    bool first, Trevalo::Mounting mounting, bool topsCompressed) const
{
    if (mounting == Trevalo::MountingStacked)
        return {0.0, -2.0, -4.0, -6.0, -8.0, -10.0};
    if (mounting == Trevalo::MountingStackedCart)
        return {topsCompressed ? 0.0 : -15.75};
    return {};
}

QVariant CobaltFamilyPlugin::CalculateLoadLimits(QObject* mainArray) const
{
    return CompressionLoadLimits::Calculate(mainArray, m_loadLimitsConfig);
}

const QObject* CobaltFamilyPlugin::ReferenceDescriptor(const QObject* object)
{
    auto* element = qobject_cast<RiggingObject_Interface*>(object);
    if (!element)
        return nullptr;
    if (element->IsLoudspeaker())
        return element->GetDescriptor();
    auto* above = qobject_cast<RiggingObject_Interface*>(element->GetPreviousObject());
    return above ? above->GetDescriptor() : nullptr;
}
