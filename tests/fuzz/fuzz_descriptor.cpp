// The cabinet descriptor reader (a descriptor JSON file of a series) and
// the queries that walk what it read: geometry per mounting, splay links,
// source points.
#include "FuzzSupport.h"

#include "Common/Controller/Common.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor.h"
#include "Loudspeaker/Data/SourcePointDescriptor_Interface.h"

#include <QObject>
#include <QResource>
#include <QString>
#include <QStringList>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::Initialize(argc, argv);
    // The resources of the generated series, as their plug-ins register
    // them, so that the source points of a series descriptor find their
    // controller setups under ":/Resources/".
    for (const QString& bundle :
        QStringLiteral(TREVALO_FUZZ_SERIES_BUNDLES).split(QLatin1Char('|'), Qt::SkipEmptyParts))
        QResource::registerResource(bundle);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzSupport::InputScope scope;
    const QString path = FuzzSupport::WriteInput(QStringLiteral("descriptor.json"), data, size);
    if (path.isEmpty())
        return 0;

    const LoudspeakerDescriptor descriptor(path);
    if (!descriptor.IsValid())
        return 0;

    const LoudspeakerDescriptor_Interface& model = descriptor;
    double sum = model.GetWeight() + model.GetSize().width() + model.GetTrapAngle();
    for (int m = Trevalo::MountingFlown; m <= Trevalo::MountingFlownInstall; ++m)
    {
        const auto mounting = Trevalo::Mounting(m);
        sum += model.GetCenterOfGravity(mounting).x() + model.GetCenterOfAudio(mounting).y();
        sum += model.GetCenterOfAudioVerticalAngle(mounting);
        sum += model.GetSideView(mounting).size() + model.Get3dView(mounting).size();
        sum += model.SupportsContourCpl(mounting);
        sum += model.GetSwitchDescription(1, mounting).size();
    }
    sum += model.GetTopView().size();
    const QStringList linkNames = LoudspeakerDescriptor::GetSplaylinkNames();
    for (double splay : {-10.0, 0.0, 2.5, 10.0})
    {
        for (int index = 0; index < linkNames.size(); ++index)
            sum += model.GetSplaylink(index, splay).z();
        sum += model.GetSplaylinks(splay, -splay).size();
    }
    for (QObject* object : model.GetSourcePointDescriptors())
    {
        const auto* sourcePoint = qobject_cast<SourcePointDescriptor_Interface*>(object);
        if (!sourcePoint)
            continue;
        sum +=
            sourcePoint->GetCenter(Trevalo::MountingFlown).x() + sourcePoint->GetOrigin(Trevalo::MountingStacked).y();
        sum += sourcePoint->GetVerticalAngles(Trevalo::MountingFlown).size();
        sum += sourcePoint->GetSwitchValues(1, Trevalo::MountingFlown).size();
        sum += sourcePoint->GetDspChannelDescriptor(sourcePoint->GetDefaultAmplifier()) != nullptr;
    }
    volatile double sink = sum;
    (void)sink;
    return 0;
}
