// The part of a source group's XML element that every kind shares (the
// clipboard, export files and older XML projects): name, default remote
// id, origin, link mode and the "Box" children of its cabinets.

#include "SourceGroups/Data/SourceGroup_Abstract.h"

#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"

#include "SourceGroups/Controller/SourceGroupDocument.h"
#include "Utility/Controller/XmlNumber.h"
#include "Utility/Controller/OutsideText.h"

#include <QDomElement>
#include <QFileInfo>

namespace
{
// Cabinet names of older files that point-source and additional amplifier
// groups know by their full names today.
QString CurrentCabinetName(const QString& name, Trevalo::SourceGroupType type)
{
    // The match is exact, so a name that is already full, such as "Peridot-B-75x40", passes
    // through unchanged and no file version has to be checked before calling this.
    if (type != Trevalo::SourceGroupPointSource && type != Trevalo::SourceGroupAdditionalAmplifier)
        return name;
    if (name == QLatin1String("Peridot-B"))
        return QStringLiteral("Peridot-B-75x40");
    if (name == QLatin1String("Peridot-C"))
        return QStringLiteral("Peridot-C-110x40");
    return name;
}

// Searches the series in list order, so the first one that knows the name wins. The result is null
// when none of them does.
QObject* FindDescriptor(const QList<LoudspeakerSeries_Interface*>& seriesList, const QString& name)
{
    for (LoudspeakerSeries_Interface* series : seriesList)
    {
        // Null entries can occur: ReadCabinets appends the result of a cast that may have failed.
        if (!series)
            continue;
        QObject* descriptor = series->GetLoudspeakerDescriptor(name);
        // The cast yields null both for a missing object and for one of another type, so either
        // case moves on to the next series.
        if (qobject_cast<LoudspeakerDescriptor_Interface*>(descriptor))
            return descriptor;
    }
    return nullptr;
}
} // namespace

// Adds the origin and the link mode; the name, default remote id and cabinets come from
// WriteNameRemoteIdAndCabinets.
bool SourceGroup_Abstract::Write(QDomElement& element) const
{
    if (element.isNull())
        return false;
    QDomElement origin = element.ownerDocument().createElement(QStringLiteral("Origin"));
    origin.setAttribute(QStringLiteral("x"), m_origin.x());
    origin.setAttribute(QStringLiteral("y"), m_origin.y());
    origin.setAttribute(QStringLiteral("z"), m_origin.z());
    element.appendChild(origin);
    // The enum is stored by its number and Read casts it back, so renumbering Trevalo::LinkMode
    // would change the meaning of stored elements.
    element.setAttribute(QStringLiteral("LinkMode"), static_cast<int>(m_linkMode));
    return true;
}

// Fills the fields directly, so no change signals are emitted. A null element counts as read and
// leaves the group as it was. A negative version is refused unless the data comes from an older
// project, and the cabinets are left to ReadCabinets.
bool SourceGroup_Abstract::Read(const QDomElement& element, bool fromOlderProject, int version)
{
    if (element.isNull())
        return true;
    if (version < 0 && !fromOlderProject)
        return false;
    m_name = OutsideText::BoundedLogged(
        element.attribute(QStringLiteral("Name")), OutsideText::MaximumNameLength, tr("The name of a source group"));
    // A stored "no id" (subnet -1) or a number outside a byte is not an id:
    // taking it as a byte would turn -1 into subnet 255.
    bool subnetOk = false;
    bool deviceOk = false;
    // A missing attribute reads as 0 and converts, while text that is not a number fails and
    // leaves the current id in place.
    const int subnet = element.attribute(QStringLiteral("DefaultSubnet"), QStringLiteral("0")).toInt(&subnetOk);
    const int device = element.attribute(QStringLiteral("DefaultDevice"), QStringLiteral("0")).toInt(&deviceOk);
    // The range check must come before the cast below: 256 as a byte would become 0 and pass for
    // another id.
    if (subnetOk && deviceOk && subnet >= 0 && subnet <= 255 && device >= 0 && device <= 255)
    {
        const RemoteId stored(static_cast<unsigned char>(subnet), static_cast<unsigned char>(device));
        if (stored.isValidId())
            m_defaultRemoteId = stored;
    }
    const QDomElement origin = element.firstChildElement(QStringLiteral("Origin"));
    m_origin = XmlNumber::Coordinates(origin);
    bool ok = false;
    const int linkMode = element.attribute(QStringLiteral("LinkMode")).toInt(&ok);
    // A missing or non-numeric link mode falls back to sequential linking.
    m_linkMode = ok ? static_cast<Trevalo::LinkMode>(linkMode) : Trevalo::LinkModeSequential;
    return true;
}

// Matches "Box" elements to cabinets by position: existing cabinets are reused, further ones are
// created, and surplus ones are removed at the end. With 3 cabinets and 5 known boxes, 3 are
// reused and 2 created; with 5 cabinets and 3 boxes, the last 2 go. One cabinet that fails to read
// makes the result false but does not stop the others.
bool SourceGroup_Abstract::ReadCabinets(const QDomElement& element, int version, bool fromOlderProject,
    const QList<LoudspeakerSeries_Interface*>& seriesList)
{
    QList<LoudspeakerSeries_Interface*> series = seriesList;
    // Without a list from the caller the group's own series is searched. If that is unset, the
    // entry is null and FindDescriptor finds nothing.
    if (series.isEmpty())
        series.append(qobject_cast<LoudspeakerSeries_Interface*>(m_loudspeakerSeries));

    QList<QSharedPointer<Loudspeaker>> cabinets =
        GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false);
    int index = 0;
    bool result = true;
    for (QDomElement box = element.firstChildElement(QStringLiteral("Box")); !box.isNull();
         box = box.nextSiblingElement(QStringLiteral("Box")))
    {
        const QString name = CurrentCabinetName(box.attribute(QStringLiteral("Name")), m_type);
        QObject* descriptor = FindDescriptor(series, name);
        // A box with an unknown name is skipped without advancing the index or failing the result.
        // For a known, an unknown and another known box, the two known ones take positions 0 and
        // 1.
        if (!descriptor)
            continue;

        QSharedPointer<Loudspeaker> cabinet;
        // The index never exceeds the list size, because a new cabinet is appended exactly when
        // the two are equal. Position and box count therefore stay in step.
        const bool reused = index < cabinets.size();
        if (reused)
        {
            cabinet = cabinets.at(index);
            // Disconnected here and connected again after reading, so that a reused cabinet does
            // not end up with doubled connections.
            DisconnectSignals(cabinet);
        }
        else
        {
            cabinet = CreateOwnLoudspeaker();
        }
        cabinet->SetDescriptor(descriptor, /*validateOutputMode=*/false, /*validateLinking=*/true);
        SetupLoudspeaker(cabinet);

        bool read = false;
        if (!fromOlderProject)
        {
            // While the cabinet reads its channel, the group follows the
            // channel's amplifier model and announces a channel given back.
            const QMetaObject::Connection changed = connect(cabinet.data(), &Loudspeaker::AmplifierChannelChanged, this,
                &SourceGroup_Abstract::OnLoudspeakerAmplifierChannelChanged);
            const QMetaObject::Connection unneeded = connect(cabinet.data(), &Loudspeaker::AmplifierChannelUnneeded,
                this, &SourceGroup_Abstract::OnAmplifierChannelUnneededByLoudspeaker);
            const QMetaObject::Connection childUnneeded =
                connect(cabinet.data(), &Loudspeaker::AmplifierChannelUnneededByChildLoudspeaker, this,
                    &SourceGroup_Abstract::OnAmplifierChannelUnneededByLoudspeaker);
            read = cabinet->Read(box, false, version);
            // Disconnecting by handle ends just these three connections and leaves others between
            // the same two objects alone.
            disconnect(changed);
            disconnect(unneeded);
            disconnect(childUnneeded);
            // Done after Read, so that the name decides this switch whatever the element held.
            if (name.endsWith(QLatin1String(" HCD")))
                cabinet->SetSwitch(2, 1);
        }
        else
        {
            read = cabinet->Read(box, true, 0);
        }
        if (!read)
            result = false;

        if (!reused)
            cabinets.append(cabinet);
        ConnectSignals(cabinet);
        ++index;
    }
    // The list still holds surplus cabinets here. They leave one at a time through
    // RemoveLoudspeaker instead of being dropped from the list unannounced.
    SetAllLoudspeakers(cabinets);
    // Cabinets beyond the last one read leave the group from the end.
    for (QList<QSharedPointer<Loudspeaker>> own =
             GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false);
         own.size() > index; own = GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false))
    {
        const int before = own.size();
        RemoveLoudspeaker(own.last(), true);
        // If a removal did not shrink the list, the loop would never end.
        if (GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false).size() >= before)
            break;
    }
    return result;
}

void SourceGroup_Abstract::WriteNameRemoteIdAndCabinets(QDomElement& element) const
{
    element.setAttribute(QStringLiteral("Name"), m_name);
    element.setAttribute(QStringLiteral("DefaultSubnet"), static_cast<int>(m_defaultRemoteId.subnet()));
    element.setAttribute(QStringLiteral("DefaultDevice"), static_cast<int>(m_defaultRemoteId.device()));
    for (const QSharedPointer<Loudspeaker>& cabinet :
        GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false))
    {
        if (!cabinet)
            continue;
        QDomElement box = element.ownerDocument().createElement(QStringLiteral("Box"));
        cabinet->Write(box);
        element.appendChild(box);
    }
}

// The directory is remembered before anything is built, so it changes even when the export then
// fails. The file is written only if the document could be built.
bool SourceGroup_Abstract::ExportDocumentToFile(
    const QString& path, const QString& settingsKey, const QString& successText)
{
    if (path.isEmpty())
        return false;
    StoreImportExportDirectory(settingsKey, QFileInfo(path).absolutePath());
    QDomDocument document;
    if (!SourceGroupDocument::Build(this, document) || !SourceGroupDocument::WriteFile(path, document))
        return false;
    if (m_application)
        m_application->UpdateProgressMessage(successText.arg(path));
    return true;
}

// Reads a group from a file, or from the given document if there is one; even then the path must
// name a readable file. The result is true only if Read accepted the element.
bool SourceGroup_Abstract::ImportDocumentFromFile(const QString& path, const QString& settingsKey,
    const ImportTexts& texts, int maxVersion, bool* missingVersion, const QDomDocument* given)
{
    // Cleared first, so that it is true on just one of the ways out.
    if (missingVersion)
        *missingVersion = false;
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    StoreImportExportDirectory(settingsKey, info.absolutePath());
    if (!info.isFile() || !info.isReadable())
        return false;
    auto progress = [this](int value) {
        if (m_application)
            m_application->ShowProgress(
                value, /*visible=*/true, /*minimum=*/0, /*maximum=*/100, /*okVisible=*/false, /*okEnabled=*/false);
    };
    auto report = [this](const QString& text) {
        if (m_application)
            m_application->UpdateProgressMessage(text);
    };
    report(texts.importing.arg(info.fileName()));
    progress(0);
    QDomDocument document;
    const bool parsed = given || SourceGroupDocument::ReadFile(path, document);
    // Copying a QDomDocument is shallow: both objects refer to the same tree.
    if (given)
        document = *given;
    progress(30);
    const SourceGroupDocument::Kind kind = SourceGroupDocument::KindOf(m_type);
    const QDomElement list = document.documentElement();
    // The right kind of list without a version is left to a caller that asked for this case.
    // Progress is finished, but neither the success nor the failure text is reported.
    if (parsed && missingVersion && list.tagName() == QLatin1String(kind.listElement)
        && !list.hasAttribute(QStringLiteral("Version")))
    {
        *missingVersion = true;
        progress(100);
        return false;
    }
    int version = 0;
    const QDomElement element =
        parsed ? SourceGroupDocument::FindGroupElement(document, kind, &version) : QDomElement();
    progress(50);
    // Read comes last because it changes the group: with a maximum of 3, a version 4 element is
    // refused while the group is still untouched. The null check is needed because Read returns
    // true for a null element.
    const bool read = !element.isNull() && version >= 1 && version <= maxVersion && Read(element, false, version);
    progress(70);
    report((read ? texts.succeeded : texts.failed).arg(path));
    progress(100);
    return read;
}
