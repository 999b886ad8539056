// The main-array element of the oldest XML projects: one element for an
// array and, unless "Mono" says otherwise, its right-hand twin, with a left
// and a right variant of the settings that differ between the sides.

#include "SourceGroups/Controller/MainArrayController.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Utility/Controller/XmlNumber.h"

#include <QDomElement>
#include <QSignalBlocker>

#include <cmath>

namespace
{
// The version the older element's flying frame was written in.
constexpr int OlderFlyingFrameVersion = 1;

bool OlderFlag(const QDomElement& element, const QString& name, const char* missing)
{
    return element.attribute(name, QLatin1String(missing)) != QLatin1String("0");
}

int OlderInteger(const QDomElement& element, const QString& name, const char* missing)
{
    return element.attribute(name, QLatin1String(missing)).toInt();
}

double OlderNumber(const QDomElement& element, const QString& name)
{
    return XmlNumber::Decimal(element, name, 0.0);
}

RemoteId OlderRemoteId(const QDomElement& element, const QString& subnet, const QString& device)
{
    return RemoteId(static_cast<unsigned char>(OlderInteger(element, subnet, "0")),
        static_cast<unsigned char>(OlderInteger(element, device, "1")));
}
} // namespace

QObject* MainArrayController::DescriptorOfBox(const QDomElement& box) const
{
    // Without a series the element names no model this array can place.
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries());
    QObject* descriptor = series ? series->GetLoudspeakerDescriptor(box.attribute(QStringLiteral("Name"))) : nullptr;
    return qobject_cast<LoudspeakerDescriptor_Interface*>(descriptor) ? descriptor : nullptr;
}

QStringList MainArrayController::UnknownBoxModels(const QDomElement& element) const
{
    QStringList names;
    for (QDomElement box = element.firstChildElement(QStringLiteral("Box")); !box.isNull();
         box = box.nextSiblingElement(QStringLiteral("Box")))
    {
        const QString name = box.attribute(QStringLiteral("Name"));
        if (!DescriptorOfBox(box) && !names.contains(name))
            names.append(name);
    }
    return names;
}

void MainArrayController::ReportUnknownBoxModels(const QStringList& names) const
{
    if (names.isEmpty() || !m_application || m_trialRead)
        return;
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries());
    const QString text = series
        ? tr("The array '%1' names cabinets that the series '%2' does not offer; they were left out: %3.")
              .arg(GetName(), series->GetName(), names.join(QStringLiteral(", ")))
        : tr("The series of the array '%1' is not loaded; its cabinets were left out: %2.")
              .arg(GetName(), names.join(QStringLiteral(", ")));
    m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, QString(), text,
        ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
}

bool MainArrayController::ReadKvjx1(const QDomElement& element)
{
    // 1. Name and series; the older files left the type of the first
    // series empty.
    SetNameDirectly(element.attribute(QStringLiteral("Name")));
    QString type = element.attribute(QStringLiteral("Type"));
    if (type.isEmpty())
        type = QStringLiteral("Jasper");
    ClearLoudspeakers(true);
    QObject* series = FindLoadedSeries(type);
    if (series)
    {
        const QSignalBlocker blocker(this);
        SetLoudspeakerSeries(series);
    }

    // 2. Array-wide settings; the older files knew flown and stacked only.
    const QString storedMounting = element.attribute(QStringLiteral("Mounting"));
    m_mounting = TakeStoredMounting(
        storedMounting == QLatin1String("flown") ? Trevalo::MountingFlown : Trevalo::MountingStacked, storedMounting);
    CreateMechanics();
    m_horizontalAngle = OlderNumber(element, QStringLiteral("HorizontalAiming"));
    m_topSwitches[3] = OlderInteger(element, QStringLiteral("CPL"), "0");
    m_testPointIndex = OlderInteger(element, QStringLiteral("TestPointIndex"), "0");
    const double delay = OlderNumber(element, QStringLiteral("Delay"));
    m_stackedRiggingHardwareSplay = OlderNumber(element, QStringLiteral("StackedFrameAngle"));
    const bool pair = element.attribute(QStringLiteral("Mono"), QStringLiteral("0")) == QLatin1String("0");
    m_mute = OlderFlag(element, QStringLiteral("MuteL"), "0");
    m_mirror = OlderFlag(element, QStringLiteral("MirrorL"), "0");
    SetDefaultRemoteIdDirectly(
        OlderRemoteId(element, QStringLiteral("DefaultSubnetL"), QStringLiteral("DefaultDeviceL")));
    SetShowInCollisionView(OlderFlag(element, QStringLiteral("ShowRigging"), "1"));

    // 3. The left array of a pair stands on the side of negative y.
    const QDomElement originElement = element.firstChildElement(QStringLiteral("Origin"));
    Point origin = XmlNumber::Coordinates(originElement);
    if (pair)
        origin.setY(-std::abs(origin.y()));
    {
        const QSignalBlocker blocker(this);
        SourceGroup_Abstract::SetOrigin(origin);
    }

    // 4. and 5. The frame, then one cabinet per box of a model the series
    // offers.
    const QDomElement frame = element.firstChildElement(QStringLiteral("FlyingFrame"));
    if (m_riggingHardwareElements.flyingFrame && !frame.isNull())
        m_riggingHardwareElements.flyingFrame->Read(frame, OlderFlyingFrameVersion);
    QList<QSharedPointer<Loudspeaker>> cabinets;
    int boxes = 0;
    for (QDomElement box = element.firstChildElement(QStringLiteral("Box")); !box.isNull();
         box = box.nextSiblingElement(QStringLiteral("Box")))
    {
        ++boxes;
        QObject* descriptor = DescriptorOfBox(box);
        if (!descriptor)
            continue;
        const QSharedPointer<Loudspeaker> cabinet = CreateOwnLoudspeaker();
        cabinet->SetDescriptor(descriptor, /*validateOutputMode=*/true, /*validateLinking=*/true);
        cabinet->SetMounting(m_mounting);
        cabinet->SetMirrored(m_mirror);
        cabinet->SetBeamcraftSlotIndex(m_currentBeamcraftSlotIndex);
        constexpr bool olderForm = true;
        cabinet->Read(box, olderForm, 0);
        {
            const QSignalBlocker blocker(cabinet.data());
            cabinet->SetDelay(delay);
        }
        cabinet->SetMute(m_mute);
        cabinets.append(cabinet);
        // The next box may look for this one (a channel's cabinets): each
        // is listed at once, appended rather than the list set anew, which
        // copied and compared the whole list per box.
        if (cabinets.size() == 1)
            m_loudspeakers.Set(cabinets);
        else
            m_loudspeakers.Insert(/*index=*/-1, cabinet);
        ConnectSignals(cabinet);
    }
    const QStringList unknown = UnknownBoxModels(element);

    // 6. The older files kept switch 1 per cabinet and the coupling filter
    // per array: the tops share the first top's switch 1 and the array's
    // coupling filter.
    const QList<QSharedPointer<Loudspeaker>> tops = GetTopLoudspeakers(/*includeLinked=*/true, false);
    if (tops.size() >= 2)
    {
        const int firstSwitch = tops.first()->GetSwitch(1);
        for (const QSharedPointer<Loudspeaker>& top : tops)
        {
            const QSignalBlocker blocker(top.data());
            top->SetSwitch(1, firstSwitch);
            top->SetSwitch(3, m_topSwitches.value(3));
        }
    }
    if (!tops.isEmpty())
        m_topSwitches[1] = tops.first()->GetSwitch(1);
    const QList<QSharedPointer<Loudspeaker>> subs = GetSubLoudspeakers(/*includeLinked=*/true, false);
    if (!subs.isEmpty())
        m_subSwitches[1] = subs.first()->GetSwitch(1);

    // 7. and 8. The element itself says whether there is a right-hand twin.
    DropNext();
    if (pair)
    {
        constexpr bool fresh = false;
        constexpr bool requestChannels = false;
        CreateNextArray(fresh, requestChannels);
        if (const QSharedPointer<MainArrayController> next = NextForReading())
        {
            next->SetMute(OlderFlag(element, QStringLiteral("MuteR"), "0"));
            next->SetMirror(OlderFlag(element, QStringLiteral("MirrorR"), "0"));
            next->SetDefaultRemoteId(
                OlderRemoteId(element, QStringLiteral("DefaultSubnetR"), QStringLiteral("DefaultDeviceR")));
            next->AssignOlderRightChannels(element);
            next->FinishOlderRead();
        }
    }
    FinishOlderRead();

    ReportUnknownBoxModels(unknown);
    ReportReadWarnings();
    // Nothing usable: boxes none of which could be placed (an element
    // without boxes is an empty array).
    return boxes == 0 || !cabinets.isEmpty();
}

void MainArrayController::AssignOlderRightChannels(const QDomElement& element)
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    AmplifiersManager* amplifiers = devices ? devices->GetAmplifiersManager() : nullptr;
    if (!amplifiers)
        return;
    // The twin holds one cabinet per placed box, in box order; boxes beyond
    // its cabinets are ignored.
    const QList<QSharedPointer<Loudspeaker>> cabinets = GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/true);
    int i = 0;
    for (QDomElement box = element.firstChildElement(QStringLiteral("Box")); !box.isNull() && i < cabinets.size();
         box = box.nextSiblingElement(QStringLiteral("Box")))
    {
        if (!DescriptorOfBox(box))
            continue;
        const QSharedPointer<Loudspeaker>& cabinet = cabinets.at(i++);
        const QDomElement controller = box.firstChildElement(QStringLiteral("ControllerR"));
        if (cabinet->IsLinked() || controller.isNull())
            continue;
        constexpr bool keepRemoteId = true;
        AmplifierOutputChannel* channel = amplifiers->ReadAmplifierChannelFromXml(controller, keepRemoteId, nullptr);
        if (!channel)
            continue;
        channel->SetSpeakerId(cabinet->GetSpeakerId(), cabinet->GetDefaultOutputMode(), true);
        cabinet->SetAmplifierChannel(channel);
    }
}

void MainArrayController::FinishElementRead()
{
    {
        const QSignalBlocker blocker(this);
        CalculateRiggingList();
    }
    if (LoudspeakerSeries_Interface* series = Series())
        UpdateRiggingHardwareElementsDescriptors(series);
    if (!IsReading())
        OnCalculationTimerFinished();
    GenerateLoudspeakerPositionLabels();
    SetChannelsForLinkedLoudspeakers();
}

void MainArrayController::FinishOlderRead()
{
    FinishElementRead();
    (void)ValidateAmplifiers(); // models fixed where needed; the findings are shown where amplifiers are edited
}

void MainArrayController::DropNext()
{
    if (const QSharedPointer<MainArrayController> next = NextForReading())
    {
        next->ClearLoudspeakers(false);
        DisconnectNextArraySignals();
    }
    ReplaceNext({});
}
