/*
 * Moves source groups in and out of a project by clipboard and by file, and also duplicates,
 * copies and clears them. Going out, a group becomes a DOM document for the clipboard or is
 * written by its own ExportToFile. Coming in, file imports fill a group through ImportFromFile,
 * while a paste parses the bytes, checks the format version and calls Read. The methods share
 * m_sourceGroups, the selection and the two alignment sources, so any step that replaces groups
 * has to bring those along. Where a method accepts a group pointer, null stands for the current
 * selection.
 */
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Controller/SourceGroupsManagerSupport.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"

#include "Application/Controller/Preferences.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupDocument.h"
#include "SourceGroups/Data/AdditionalAmplifierGroup.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/Data/UnusedChannelsGroup.h"

#include <QClipboard>
#include <QDomDocument>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalBlocker>

using namespace SourceGroupsManagerSupport;

// --- clipboard and export files ------------------------------------------------------

QDomDocument* SourceGroupsManager::GetDomForSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group) const
{
    // The caller owns the returned document and has to delete it. Null comes back both for a null
    // group and for one that Build cannot turn into a document, in which case the half-built
    // document is deleted here.
    auto* document = new QDomDocument;
    if (!group || !SourceGroupDocument::Build(group.data(), *document))
    {
        delete document;
        return nullptr;
    }
    return document;
}

// Puts the group on the clipboard as one MIME format chosen by its type. Every early return comes
// before setMimeData, so a copy that cannot be completed leaves the previous clipboard content in
// place.
void SourceGroupsManager::CopySourceGroupToClipboard(const QSharedPointer<SourceGroup_Abstract>& group)
{
    const QSharedPointer<SourceGroup_Abstract> source = group ? group : GetSelectedSource();
    if (!source)
        return;
    QScopedPointer<QDomDocument> document(GetDomForSourceGroup(source));
    if (!document)
        return;
    // The cast fails in a process that runs only a QCoreApplication, where there is no clipboard
    // to write to. The paste method makes the same test.
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application || !QGuiApplication::clipboard())
        return;
    const SourceGroupDocument::Kind kind = SourceGroupDocument::KindOf(source->GetType());
    auto* data = new QMimeData;
    data->setData(QLatin1String(kind.mimeType), SourceGroupDocument::ToClipboardData(*document));
    // The clipboard takes ownership of data, so it must be neither deleted nor used after this
    // call.
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

namespace
{
// Dialog texts for one exportable type. The labels end in a space because the caller appends the
// pattern directly: with a suffix of ".abc" the filter reads "Trevalo array files (*.abc)".
struct ExportKind
{
    QString title;
    QString label;
};

// Types other than these three give empty texts. ExportSourceGroup turns such types away before it
// asks, so an untitled dialog does not come up. A newly exportable type needs a case here as well
// as in that check and in both cast chains.
ExportKind ExportKindOf(Trevalo::SourceGroupType type)
{
    switch (type)
    {
    case Trevalo::SourceGroupMainArray:
        return {QObject::tr("Export array"), QObject::tr("Trevalo array files ")};
    case Trevalo::SourceGroupPointSource:
        return {QObject::tr("Export point source group"), QObject::tr("Trevalo point source group files ")};
    case Trevalo::SourceGroupSubArray:
        return {QObject::tr("Export SUB array"), QObject::tr("Trevalo SUB array files ")};
    default:
        return {};
    }
}

// Case-sensitive suffix rule of the export dialog: a tail that differs only
// in letter case is replaced, any other tail gets the suffix appended.
QString ForceSuffix(QString name, const QString& dottedSuffix)
{
    // With ".abc" as suffix, "Hall.abc" stays, "Hall.ABC" becomes "Hall.abc" and "Hall.txt"
    // becomes "Hall.txt.abc". A name shorter than the suffix is compared whole, because right()
    // then returns all of it, so "H" becomes "H.abc".
    const QString tail = name.right(dottedSuffix.size());
    if (tail == dottedSuffix)
        return name;
    if (tail.compare(dottedSuffix, Qt::CaseInsensitive) == 0)
    {
        name.chop(dottedSuffix.size());
        return name + dottedSuffix;
    }
    return name + dottedSuffix;
}
} // namespace

// Returns true only once the file has been written. A cancelled dialog gives false without a
// message, while a failed write also shows a warning that names the group.
bool SourceGroupsManager::ExportSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group)
{
    const QSharedPointer<SourceGroup_Abstract> source = group ? group : GetSelectedSource();
    if (!source || !m_app)
        return false;
    const Trevalo::SourceGroupType type = source->GetType();
    if (type != Trevalo::SourceGroupMainArray && type != Trevalo::SourceGroupPointSource
        && type != Trevalo::SourceGroupSubArray)
        return false;
    const SourceGroupDocument::Kind kind = SourceGroupDocument::KindOf(type);
    const QString dottedSuffix = ProjectFileKinds::DottedSuffix(kind.file);
    const ExportKind texts = ExportKindOf(type);

    QString proposed;
    // The path accessors and ExportToFile are called on the concrete classes, so the group is cast
    // to find the right one, here for the proposed path and again below for the writing.
    if (const auto array = source.objectCast<MainArrayController>())
        proposed = array->GetImportExportPath();
    else if (const auto pointSourceGroup = source.objectCast<PointSourceGroup>())
        proposed = pointSourceGroup->GetImportExportPath();
    else if (const auto subArray = source.objectCast<SubArray>())
        proposed = subArray->GetImportExportPath();

    QString path = m_app->GetSaveFileName(
        texts.title, proposed, texts.label + QStringLiteral("(*") + dottedSuffix + QLatin1Char(')'));
    if (path.isEmpty())
        return false;
    // The suffix is settled before writing because the dialog may return a name typed without it.
    // Import recognises the kind of a file by its suffix, so a file saved without one would not be
    // matched later.
    path = ForceSuffix(path, dottedSuffix);

    bool written = false;
    if (const auto array = source.objectCast<MainArrayController>())
        written = array->ExportToFile(path);
    else if (const auto pointSourceGroup = source.objectCast<PointSourceGroup>())
        written = pointSourceGroup->ExportToFile(path);
    else if (const auto subArray = source.objectCast<SubArray>())
        written = subArray->ExportToFile(path);
    if (!written)
    {
        ShowWarning(QObject::tr("Error"), QObject::tr("Failed to export '%1'").arg(source->GetName()));
        return false;
    }
    return true;
}

// --- import -------------------------------------------------------------------------

bool SourceGroupsManager::ImportSourceGroupAsNew()
{
    // Imports any number of files, each into a new group of its own. A file that fails does not
    // stop the rest: problems are collected and shown in a single warning at the end.
    if (!m_app)
        return false;
    QString startFolder;
    if (Preferences* preferences = m_app->GetPreferences())
    {
        // The dialog opens in the folder last used for saving a project, or in the default path if
        // there is none. Without preferences the folder stays empty.
        startFolder = preferences->GetRecentProjectSaveDirectory();
        if (startFolder.isEmpty())
            startFolder = preferences->GetDefaultPath();
    }
    WaitCursorScope cursor(m_app);
    // Only kinds with room for another group are offered: arrays and point source groups up to
    // their maximum, and a SUB array only while the project has none. If this leaves an empty
    // filter, the method ends before a dialog opens.
    QList<ProjectFileKinds::Kind> kinds;
    if (GetMainArrays(true).size() < MaxMainArrays)
        kinds << ProjectFileKinds::Kind::MainArrayFile;
    if (GetPointSourceGroups(true).size() < MaxPointSourceGroups)
        kinds << ProjectFileKinds::Kind::PointSourceGroupFile;
    if (GetSubArrays(true).isEmpty())
        kinds << ProjectFileKinds::Kind::SubArrayFile;
    const QString filter = ProjectFileKinds::Filter(QObject::tr("Trevalo source files"), kinds);
    if (filter.isEmpty())
        return false;

    const QStringList files = m_app->GetOpenFileNames(QObject::tr("Import source"), startFolder, filter);
    bool success = false;
    bool arrayLimit = false;
    bool pointSourceLimit = false;
    bool subArrayLimit = false;
    QStringList errors;
    for (const QString& file : files)
    {
        success = false;
        QString error;
        if (file.isEmpty())
            continue;
        const ProjectFileKinds::Kind kind = ProjectFileKinds::KindOf(file, Qt::CaseSensitive);
        if (kind == ProjectFileKinds::Kind::MainArrayFile)
        {
            // The limit is tested again for each file because every successful import uses up a
            // place. With room for one more array and two array files chosen, the first is
            // imported and the second only sets arrayLimit.
            if (GetMainArrays(true).size() >= MaxMainArrays)
            {
                arrayLimit = true;
            }
            else
            {
                const QSharedPointer<SourceGroup_Abstract> group = CreateSourceGroup(Trevalo::SourceGroupMainArray);
                const auto array = group.objectCast<MainArrayController>();
                // The file is read before the group joins the project. On failure the group never
                // reaches AddSourceGroup, and the local pointers to it end with this block.
                if (array->ImportFromFile(file, error))
                {
                    AddSourceGroup(group, -1);
                    SelectSource(group.data());
                    // An existing alignment source is kept. Only when there is none does the
                    // imported group take that role, so with several files it falls to the first
                    // one that succeeds.
                    if (!m_sourceForAlignment)
                        SelectSourceForAlignment(group.data());
                    emit MainArrayAdded(array);
                    emit SourceGroupAdded(group);
                    success = true;
                }
                else if (error.isEmpty())
                {
                    // Errors are listed only if their text is not empty, so a failure without a
                    // reason needs some text to be reported at all. It then shows up as "Hall.abc,
                    // --". The point source and SUB array branches get no reason from their import
                    // and use the same mark.
                    error = QStringLiteral("--");
                }
            }
        }
        else if (kind == ProjectFileKinds::Kind::PointSourceGroupFile)
        {
            if (GetPointSourceGroups(true).size() >= MaxPointSourceGroups)
            {
                pointSourceLimit = true;
            }
            else
            {
                const QSharedPointer<SourceGroup_Abstract> group = CreateSourceGroup(Trevalo::SourceGroupPointSource);
                const auto pointSourceGroup = group.objectCast<PointSourceGroup>();
                if (pointSourceGroup->ImportFromFile(file))
                {
                    AddSourceGroup(group, -1);
                    SelectSource(group.data());
                    if (!m_sourceForAlignment)
                        SelectSourceForAlignment(group.data());
                    emit PointSourceGroupAdded(pointSourceGroup);
                    emit SourceGroupAdded(group);
                    success = true;
                }
                else
                {
                    error = QStringLiteral("--");
                }
            }
        }
        else if (kind == ProjectFileKinds::Kind::SubArrayFile)
        {
            if (!GetSubArrays(true).isEmpty())
            {
                subArrayLimit = true;
            }
            else
            {
                const QSharedPointer<SourceGroup_Abstract> group = CreateSourceGroup(Trevalo::SourceGroupSubArray);
                const auto subArray = group.objectCast<SubArray>();
                if (subArray->ImportFromFile(file))
                {
                    AddSourceGroup(group, -1);
                    SelectSource(group.data());
                    // A SUB array needs this extra update once its content has been replaced.
                    // ImportSourceGroup and the paste method call it after a successful read too.
                    UpdateAfterImportOrPasteSubArray(subArray);
                    emit SourceGroupAdded(group);
                    success = true;
                }
                else
                {
                    error = QStringLiteral("--");
                }
            }
        }
        // A file refused because of a limit leaves error empty and adds no line here. The flags
        // add one line per kind below, however many files were refused.
        if (!success && !error.isEmpty())
            errors.append(QStringLiteral("%1, %2").arg(QFileInfo(file).fileName(), error));
    }
    // The wait cursor is released by hand, since the scope object lives to the end of the method
    // and would otherwise still be active while the warning is open.
    cursor.Release();

    if (arrayLimit || pointSourceLimit || subArrayLimit || !errors.isEmpty())
    {
        QString text = QObject::tr("Failed to import.\n");
        for (const QString& line : errors)
            text += line + QLatin1Char('\n');
        if (arrayLimit)
            text += QObject::tr("Limit of arrays exceeded.") + QLatin1Char('\n');
        if (pointSourceLimit)
            text += QObject::tr("Limit of point sources exceeded.") + QLatin1Char('\n');
        if (subArrayLimit)
            text += QObject::tr("Limit of sub arrays exceeded.") + QLatin1Char('\n');
        ShowWarning(QObject::tr("Error"), text);
    }
    return success;
}

// Reads a file into an existing group instead of adding one. The type of the target decides which
// files the dialog offers, and a group of any other type is refused before the dialog opens.
bool SourceGroupsManager::ImportSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group)
{
    const QSharedPointer<SourceGroup_Abstract> target = group ? group : GetSelectedSource();
    if (!target || !m_app)
        return false;
    WaitCursorScope cursor(m_app);
    const Trevalo::SourceGroupType type = target->GetType();
    QString title;
    QString label;
    QString startPath;
    const auto array = target.objectCast<MainArrayController>();
    const auto pointSourceGroup = target.objectCast<PointSourceGroup>();
    const auto subArray = target.objectCast<SubArray>();
    // Each branch asks for both the type and a successful cast. Past this chain at least one of
    // the three pointers is set, which lets the last else below use subArray without testing it.
    if (type == Trevalo::SourceGroupMainArray && array)
    {
        title = QObject::tr("Import array");
        label = QObject::tr("Trevalo array files ");
        startPath = array->GetImportExportPath();
    }
    else if (type == Trevalo::SourceGroupPointSource && pointSourceGroup)
    {
        title = QObject::tr("Import point source group");
        label = QObject::tr("Trevalo point source group files ");
        startPath = pointSourceGroup->GetImportExportPath();
    }
    else if (type == Trevalo::SourceGroupSubArray && subArray)
    {
        title = QObject::tr("Import SUB array");
        label = QObject::tr("Trevalo SUB array files ");
        startPath = subArray->GetImportExportPath();
    }
    else
    {
        return false;
    }
    const QString dottedSuffix = ProjectFileKinds::DottedSuffix(SourceGroupDocument::KindOf(type).file);
    // Keeps the folder of the group's last path but replaces the file name with the bare suffix:
    // "/shows/Hall.abc" becomes "/shows/.abc".
    const QString start = QFileInfo(startPath).absolutePath() + QLatin1Char('/') + dottedSuffix;
    const QString file =
        m_app->GetOpenFileName(title, start, label + QStringLiteral("(*") + dottedSuffix + QLatin1Char(')'));
    if (file.isEmpty())
        return false;

    bool read = false;
    QString message;
    if (array)
    {
        QString reason;
        read = array->ImportFromFile(file, reason);
        // Only the array import hands back a reason, so its message is built here. The other two
        // leave message empty and get the general text below.
        if (!read)
            message = QObject::tr("Failed to import '%1'.").arg(target->GetName()) + QLatin1Char('\n') + reason;
    }
    else if (pointSourceGroup)
    {
        read = pointSourceGroup->ImportFromFile(file);
    }
    else
    {
        read = subArray->ImportFromFile(file);
        if (read)
            UpdateAfterImportOrPasteSubArray(subArray);
    }
    if (!read)
    {
        if (message.isEmpty())
            message = QObject::tr("Failed to import '%1'").arg(target->GetName());
        ShowWarning(QObject::tr("Error"), message);
    }
    return read;
}

// --- paste ---------------------------------------------------------------------------

void SourceGroupsManager::PasteSourceGroupFromClipboard(bool asNew, const QSharedPointer<SourceGroup_Abstract>& group)
{
    QString mimeType;
    QByteArray data;
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application && QGuiApplication::clipboard())
    {
        if (const QMimeData* mimeData = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard))
        {
            // The clipboard may offer several formats at once. The first match in paste order
            // wins, so that order decides which one is read.
            for (const QString& type : SourceGroupDocument::MimeTypesInPasteOrder())
            {
                if (mimeData->hasFormat(type))
                {
                    mimeType = type;
                    data = mimeData->data(type);
                    break;
                }
            }
        }
    }
    // This is called even if nothing suitable was found. The data is then empty, and the called
    // method reports the failure to the user.
    PasteSourceGroupFromMimeData(mimeType, data, asNew, group);
}

// Pastes into the given or selected group if its type fits the data, and otherwise into a new
// group. The result is false whenever no group took over the content, and the user then sees a
// warning if there is an application object.
bool SourceGroupsManager::PasteSourceGroupFromMimeData(
    const QString& mimeType, const QByteArray& data, bool asNew, const QSharedPointer<SourceGroup_Abstract>& group)
{
    // A null target means a new group, whether asNew asked for it or nothing is selected. A target
    // of another type has the same effect further down: pasting a point source group while an
    // array is selected adds a group and leaves the array alone.
    const QSharedPointer<SourceGroup_Abstract> target = asNew ? nullptr : (group ? group : GetSelectedSource());
    bool pasted = false;
    // Why the paste failed, where it is known: shown below the failure.
    QString reason;
    QSharedPointer<SourceGroup_Abstract> inHand;
    {
        // Both scope objects belong to this inner block, so the wait cursor and the reading state
        // have ended before the warning below opens.
        WaitCursorScope cursor(m_app);
        OperatingStateScope state(m_app, ApplicationExtended_Interface::OperatingStateReadingXml);

        const SourceGroupDocument::Kind kind = SourceGroupDocument::KindOfMimeType(mimeType);
        QDomDocument document;
        const bool parsed = !data.isEmpty() && SourceGroupDocument::Parse(data, document, &reason);
        int version = 0;
        const QDomElement element = SourceGroupDocument::FindGroupElement(document, kind, &version);
        // Versions from 1 up to the newest this program knows are accepted. If kind.version is 3,
        // then 1, 2 and 3 pass while 0 and 4 are refused. Version 0 is also the starting value, so
        // it stands for a document that names none.
        const bool acceptable = !element.isNull() && version >= 1 && version <= kind.version;
        // A reason already given by Parse is kept, because this branch needs an empty one and the
        // next two need a successful parse.
        if (reason.isEmpty() && element.isNull())
            reason = QObject::tr("The clipboard holds no source group this program reads.");
        else if (parsed && !acceptable && version == 0)
            reason = QObject::tr("The clipboard's source group names no version of its format.");
        else if (parsed && !acceptable)
            reason = QObject::tr("The clipboard holds a source group of version %1 of its format, which this program "
                                 "cannot read.")
                         .arg(version);
        inHand = target;
        if (acceptable)
        {
            if (!target || target->GetType() != kind.type)
            {
                // AddSourceGroup can return null. Then pasted stays false with no reason set, and
                // the user gets only the general message.
                inHand = AddSourceGroup(kind.type, -1);
                if (inHand)
                {
                    // A new group that cannot be read leaves the project again
                    // rather than standing as an empty stand-in.
                    pasted = inHand->Read(element, false, version);
                    if (!pasted)
                    {
                        // The reason has to be fetched while inHand still points to the group,
                        // before it is removed and the pointer cleared.
                        reason = inHand->GetReadFailureReason();
                        RemoveSourceGroup(inHand);
                        inHand.clear();
                    }
                }
            }
            else
            {
                // Read into a copy first, so that a failed paste leaves the
                // target's name and content as they were.
                const QSharedPointer<SourceGroup_Abstract> trial = CreateSourceGroup(kind.type);
                if (const auto array = trial.objectCast<MainArrayController>())
                    array->SetTrialRead(true);
                pasted = trial && trial->Read(element, false, version);
                if (trial && !pasted)
                    reason = trial->GetReadFailureReason();
                if (pasted)
                {
                    // The element is read a second time, now into the real target, and only after
                    // the trial copy has accepted it.
                    pasted = inHand->Read(element, false, version);
                    if (!pasted)
                        reason = inHand->GetReadFailureReason();
                }
                // The trial copy was never added to the project and is dropped after this block,
                // so its unique IDs are cleared whether or not the read succeeded.
                if (trial)
                    trial->ClearUniqueIds();
            }
            if (m_app)
                m_app->SetChanged(true);
        }
        // Reading brings in the name stored in the pasted document, so the name is worked out
        // against the project's groups only after the read.
        if (pasted && inHand)
            inHand->SetName(CreateNewSourceGroupName(inHand->GetName(), m_sourceGroups));
        UpdateMuteAllState();
        UpdateAnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataState();
        if (pasted)
        {
            if (const auto subArray = inHand.objectCast<SubArray>())
                UpdateAfterImportOrPasteSubArray(subArray);
        }
    }
    if (!pasted && m_app)
    {
        m_app->UpdateProgressMessage(QObject::tr("Failed to paste source."));
        const QString failed = QObject::tr("Failed to paste source.");
        ShowWarning(QObject::tr("Error"), reason.isEmpty() ? failed : failed + QLatin1Char('\n') + reason);
    }
    return pasted;
}

// --- duplication, copy and clearing ------------------------------------------------

void SourceGroupsManager::DuplicateSourceGroup(int sourceIndex, int targetIndex)
{
    if (sourceIndex < 0 || sourceIndex >= m_sourceGroups.size() || !m_sourceGroups.at(sourceIndex))
        return;
    const QSharedPointer<SourceGroup_Abstract> source = m_sourceGroups.at(sourceIndex);
    // The name is worked out before the copy is added, so the new group's own initial name is not
    // among those compared. The shared pointer to the source matters too: inserting at targetIndex
    // can shift sourceIndex.
    const QString name = CreateNewSourceGroupName(source->GetName(), m_sourceGroups);
    QSharedPointer<SourceGroup_Abstract> copy;
    {
        // Signals of this manager are held back while the group is still empty. The added and
        // selected signals are emitted further down, once the content has been copied.
        const QSignalBlocker blocker(this);
        copy = AddSourceGroup(source->GetType(), targetIndex);
    }
    if (!copy)
    {
        ShowWarning(QObject::tr("Cannot duplicate source"),
            QObject::tr("Failed to duplicate source. Maximum number of sources reached."));
        return;
    }
    // The assignments below overwrite the whole group, so the colour the new group was given is
    // saved here and put back at the end. The duplicate thus keeps its own colour instead of the
    // original's.
    const QColor color = copy->GetColor();
    if (const auto array = copy.objectCast<MainArrayController>())
    {
        const auto original = source.objectCast<MainArrayController>();
        *array = *original;
        // The duplicate stands beside its original in one project and needs unique IDs of its own.
        // Taking over the invalid ones comes second, so that generating new IDs does not replace
        // them.
        array->GenerateNewUniqueIds();
        array->TakeOverInvalidUniqueIds(*original);
        array->ResetRemarkableChangeDate();
        array->Initialize();
        array->ClearAllBeamcraftData();
        emit MainArrayAdded(array);
    }
    else if (const auto pointSourceGroup = copy.objectCast<PointSourceGroup>())
    {
        *pointSourceGroup = *source.objectCast<PointSourceGroup>();
        pointSourceGroup->GenerateNewUniqueIds();
        pointSourceGroup->ResetRemarkableChangeDate();
        pointSourceGroup->Initialize();
        emit PointSourceGroupAdded(pointSourceGroup);
    }
    else if (const auto subArray = copy.objectCast<SubArray>())
    {
        *subArray = *source.objectCast<SubArray>();
        subArray->GenerateNewUniqueIds();
        subArray->ResetRemarkableChangeDate();
        subArray->Initialize();
    }
    else if (const auto additional = copy.objectCast<AdditionalAmplifierGroup>())
    {
        *additional = *source.objectCast<AdditionalAmplifierGroup>();
        additional->GenerateNewUniqueIds();
        additional->ResetRemarkableChangeDate();
        additional->Initialize();
        emit AdditionalAmplifierGroupAdded(additional);
    }
    copy->SetName(name);
    copy->SetColor(color);
    emit SourceGroupAdded(copy);
    emit SourcesSelected({copy});
}

SourceGroupsManager& SourceGroupsManager::operator=(const SourceGroupsManager& other)
{
    // The empty function means nothing runs between groups; Assign tests for it before calling.
    Assign(other, {});
    return *this;
}

// Makes this manager a copy of another one, with groups of its own instead of shared pointers to
// theirs. The betweenGroups callback, if set, runs after each copied group, at a time when
// m_sourceGroups still holds the old list.
void SourceGroupsManager::Assign(const SourceGroupsManager& other, const std::function<void()>& betweenGroups)
{
    // Without this check, assigning a manager to itself would clear the IDs of the very groups it
    // is about to copy.
    if (this == &other)
        return;
    if (m_projectServiceProvider && other.m_projectServiceProvider)
        m_projectServiceProvider->CopyFrom(other.m_projectServiceProvider.data());
    if (m_mainArrayColors != other.m_mainArrayColors)
        m_mainArrayColors = other.m_mainArrayColors;
    if (m_pointSourceGroupColors != other.m_pointSourceGroupColors)
        m_pointSourceGroupColors = other.m_pointSourceGroupColors;
    m_subArrayColorDayMode = other.m_subArrayColorDayMode;
    m_subArrayColorNightMode = other.m_subArrayColorNightMode;
    m_muteAllState = other.m_muteAllState;

    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        // The unused channels group is left out because the same object is kept and filled again
        // below, while the other groups are replaced.
        if (group && group != m_unusedChannelsGroup)
            group->ClearUniqueIds();
    }
    m_selectedSources.clear();
    m_sourceForAlignment.clear();
    m_subArrayForAlignment.clear();
    m_currentSelectionType = SelectionNone;

    QList<QSharedPointer<SourceGroup_Abstract>> groups;
    // This local list keeps the other manager's groups alive and the loop steady, even if the
    // callback changes that manager's own list.
    const QList<QSharedPointer<SourceGroup_Abstract>> theirGroups = other.m_sourceGroups;
    for (const QSharedPointer<SourceGroup_Abstract>& theirs : theirGroups)
    {
        if (!theirs)
            continue;
        // Unlike DuplicateSourceGroup, no new unique IDs are generated for these copies. Null
        // groups and types without a case below are left out of the result.
        QSharedPointer<SourceGroup_Abstract> mine;
        switch (theirs->GetType())
        {
        case Trevalo::SourceGroupMainArray:
            mine = CreateSourceGroup(Trevalo::SourceGroupMainArray);
            *mine.objectCast<MainArrayController>() = *theirs.objectCast<MainArrayController>();
            mine->Initialize();
            break;
        case Trevalo::SourceGroupPointSource:
            mine = CreateSourceGroup(Trevalo::SourceGroupPointSource);
            *mine.objectCast<PointSourceGroup>() = *theirs.objectCast<PointSourceGroup>();
            mine->Initialize();
            break;
        case Trevalo::SourceGroupSubArray:
            mine = CreateSourceGroup(Trevalo::SourceGroupSubArray);
            *mine.objectCast<SubArray>() = *theirs.objectCast<SubArray>();
            mine->Initialize();
            break;
        case Trevalo::SourceGroupAdditionalAmplifier:
            mine = CreateSourceGroup(Trevalo::SourceGroupAdditionalAmplifier);
            *mine.objectCast<AdditionalAmplifierGroup>() = *theirs.objectCast<AdditionalAmplifierGroup>();
            mine->Initialize();
            break;
        case Trevalo::SourceGroupUnusedChannels:
            // There is a single unused channels group per manager. It is assigned in place, so
            // pointers to it stay valid, and Initialize has to provide it if it does not exist
            // yet.
            if (!m_unusedChannelsGroup)
                Initialize();
            *m_unusedChannelsGroup = *theirs.objectCast<UnusedChannelsGroup>();
            mine = m_unusedChannelsGroup;
            break;
        default:
            break;
        }
        if (!mine)
            continue;
        // A group's copy starts with the first start ID this project leaves
        // free; the copy of a whole project keeps the ones the user set,
        // which "Configure devices" starts from.
        mine->SetDefaultRemoteId(theirs->GetDefaultRemoteId());
        const auto myArray = mine.objectCast<MainArrayController>();
        const auto theirArray = theirs.objectCast<MainArrayController>();
        // An array can have a next array with a start ID of its own, which is copied only if both
        // sides have one.
        if (myArray && theirArray && myArray->GetNext() && theirArray->GetNext())
            myArray->GetNext()->SetDefaultRemoteId(theirArray->GetNext()->GetDefaultRemoteId());
        groups.append(mine);
        // The alignment pointers must refer to this manager's copies, not to the other's groups,
        // so they are matched by identity while both sides are at hand.
        if (theirs == other.m_sourceForAlignment)
            m_sourceForAlignment = mine;
        if (theirs == other.m_subArrayForAlignment)
            m_subArrayForAlignment = mine.objectCast<SubArray>();
        ConnectSignals(mine.data());
        if (betweenGroups)
            betweenGroups();
    }
    ReplaceList(groups);
    // The other manager's selection is not taken over. The first group is selected, or none in an
    // empty project, and the selection type is then derived from that list so the two agree.
    if (!m_sourceGroups.isEmpty())
        m_selectedSources.append(m_sourceGroups.first());
    m_currentSelectionType = GetSourceGroupSelectionType(m_selectedSources);
}

// Empties the project but keeps the unused channels group as an object, without its channels.
void SourceGroupsManager::Clear()
{
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (group && group != m_unusedChannelsGroup)
            group->ClearUniqueIds();
    }
    // The selection is emptied and announced before the groups go, so that listeners let go of
    // them while they still exist.
    m_selectedSources.clear();
    emit SourcesSelected(m_selectedSources);
    m_sourceForAlignment.clear();
    m_subArrayForAlignment.clear();
    m_currentSelectionType = SelectionNone;
    // Running calculations are stopped while the arrays can still be reached through the group
    // list, which ReplaceList cuts down to the unused channels group shortly after.
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true))
        array->AbortAimingSectionsCalculation();
    m_patchBuffer.clear();
    QList<QSharedPointer<SourceGroup_Abstract>> remaining;
    if (m_unusedChannelsGroup)
        remaining.append(m_unusedChannelsGroup);
    // The application holds the calculation lock (not recursive) for writing
    // while it clears the project.
    ReplaceList(remaining, false);
    if (m_unusedChannelsGroup)
        m_unusedChannelsGroup->ClearChannels();
    m_unreadSourceGroups.clear();
    InitializeColors();
}
