#include "Plugins/Controller/PluginProvider.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Loudspeaker/Data/LoudspeakerDescriptorProvider.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/Plugin_Interface.h"
#include "platform/ForeignWriters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QtDebug>

#include <iterator>

namespace
{

// The types every plug-in is filed under, in the order priorities are asked.
constexpr Trevalo::SourceGroupType kFiledTypes[] = {Trevalo::SourceGroupMainArray, Trevalo::SourceGroupPointSource,
    Trevalo::SourceGroupSubArray, Trevalo::SourceGroupAdditionalAmplifier};

Trevalo::ReturnData Failure(const QString& message)
{
    qWarning().noquote() << message;
    return Trevalo::ReturnData(Trevalo::ReturnFailed, message);
}

} // namespace

const char* const PluginProvider::SeriesPluginIidPrefix = "com.kelvon.LoudspeakerSeries.";

PluginProvider* PluginProvider::GetInstance()
{
    static PluginProvider instance;
    return &instance;
}

PluginProvider::PluginProvider() : QObject(nullptr), m_descriptorProvider(new LoudspeakerDescriptorProvider(this)) {}

PluginProvider::~PluginProvider() = default;

Trevalo::ReturnData PluginProvider::LoadPlugins()
{
    // The host's own copy of the coupling filters is read here, on the thread
    // that owns the remote-driver database, so that no render thread ever
    // queries it. A missing table only leaves coupling neutral.
    const Trevalo::ReturnData coupling = CouplingFilterProvider::GetInstance().Load();
    if (!coupling.IsSuccess())
        qWarning("Coupling filters: %s", qPrintable(coupling.message));

    Trevalo::ReturnData result;
    const QStringList entries = ListPluginDirectory(&result);
    const QDir directory(GetPluginDirectory());
    const int count = entries.size();
    for (int i = 0; i < count; ++i)
    {
        const QString path = directory.absoluteFilePath(entries.at(i));
        if (IsLibraryFile(path) && !m_loadedPluginNames.contains(QFileInfo(path).baseName()))
        {
            const Trevalo::ReturnData loaded = LoadPluginData(path);
            // One unusable file does not stop the others from loading.
            if (loaded.IsError())
                result += Trevalo::ReturnData(Trevalo::ReturnWarning, loaded.message);
        }
        emit PluginLoadingProgressChanged(qRound((i + 1) * (100.0 / count)));
    }
    return result;
}

Trevalo::ReturnData PluginProvider::LoadPlugin(const QString& name)
{
    const QString platformName = ConvertPluginFileNameToPlatform(name);
    if (m_loadedPluginNames.contains(platformName))
        return Trevalo::ReturnData();

    Trevalo::ReturnData result;
    const QStringList entries = ListPluginDirectory(&result);
    const QDir directory(GetPluginDirectory());
    for (const QString& entry : entries)
    {
        const QString path = directory.absoluteFilePath(entry);
        if (IsLibraryFile(path) && QFileInfo(path).baseName() == platformName)
            return LoadPluginData(path);
    }
    if (result.IsError())
        return result;
    return Failure(QStringLiteral("Plug-in %1 not found in %2").arg(name, directory.absolutePath()));
}

Trevalo::ReturnData PluginProvider::LoadPluginData(const QString& filePath)
{
    const QString baseName = QFileInfo(filePath).baseName();
    // A second root object for the same library would be filed twice.
    if (m_loadedPluginNames.contains(baseName))
        return Trevalo::ReturnData(
            Trevalo::ReturnWarning, QStringLiteral("Plug-in %1 is loaded already").arg(baseName));

    // Loading runs the library's code: one another user may have written
    // or replaced is refused.
    const QString foreign = kelvon::FileHandling::ForeignWriterReason(filePath);
    if (!foreign.isEmpty())
        return Failure(QStringLiteral("Not loading the plug-in %1: %2").arg(filePath, foreign));

    auto* loader = new QPluginLoader(filePath, this);
    // The metadata is read from the file without loading it, so a library
    // that is no series plug-in never runs any of its code here.
    const QString iid = loader->metaData().value(QStringLiteral("IID")).toString();
    if (!IsSeriesPluginInterfaceId(iid))
    {
        delete loader;
        return Failure(
            QStringLiteral("Ignoring %1: not a loudspeaker series plug-in (interface id \"%2\")").arg(filePath, iid));
    }

    QObject* plugin = loader->instance();
    if (!plugin)
    {
        const QString reason = loader->errorString();
        loader->unload();
        delete loader;
        return Failure(QStringLiteral("Cannot load plug-in %1: %2").arg(filePath, reason));
    }

    auto* registration = qobject_cast<Plugin_Interface*>(plugin);
    if (!registration)
    {
        // Unloading deletes the root object together with the library.
        loader->unload();
        delete loader;
        return Failure(QStringLiteral("Ignoring %1: its root object does not implement %2")
                           .arg(filePath, QStringLiteral(Plugin_Interface_iid)));
    }

    m_pluginLoaders.append(loader);
    registration->InitializeLoudspeakerDescriptorProvider(m_descriptorProvider);
    FilePlugin(plugin, registration);
    m_loadedPluginNames.append(baseName);
    return Trevalo::ReturnData();
}

void PluginProvider::FilePlugin(QObject* plugin, Plugin_Interface* registration)
{
    for (Trevalo::SourceGroupType type : kFiledTypes)
        m_pluginsByType[type].insert(registration->GetPriority(type), plugin);
}

bool PluginProvider::AddPlugin(QObject* plugin)
{
    auto* registration = qobject_cast<Plugin_Interface*>(plugin);
    if (!registration)
        return false;
    FilePlugin(plugin, registration);
    return true;
}

void PluginProvider::RemovePlugin(QObject* plugin)
{
    for (QMultiMap<int, QObject*>& plugins : m_pluginsByType)
    {
        for (auto it = plugins.begin(); it != plugins.end();)
            it = it.value() == plugin ? plugins.erase(it) : std::next(it);
    }
}

QList<QObject*> PluginProvider::GetPlugins(Trevalo::SourceGroupType type) const
{
    if (type != Trevalo::SourceGroupUndefined && type != Trevalo::SourceGroupUnusedChannels)
    {
        const auto it = m_pluginsByType.constFind(type);
        if (it != m_pluginsByType.constEnd())
            return it->values();
    }
    // Every plug-in is filed under additional amplifiers.
    return m_pluginsByType.value(Trevalo::SourceGroupAdditionalAmplifier).values();
}

QObject* PluginProvider::GetPlugin(const QString& seriesName) const
{
    const QList<QObject*> plugins = GetPlugins(Trevalo::SourceGroupAdditionalAmplifier);
    for (QObject* plugin : plugins)
    {
        const auto* series = qobject_cast<LoudspeakerSeries_Interface*>(plugin);
        if (series && series->GetName() == seriesName)
            return plugin;
    }
    return nullptr;
}

LoudspeakerDescriptorProvider* PluginProvider::GetLoudspeakerDescriptorProvider() const
{
    return m_descriptorProvider;
}

QStringList PluginProvider::GetLoadedPluginNames() const
{
    return m_loadedPluginNames;
}

void PluginProvider::SetBalloonDataReadMode(SourcePointDescriptor_Interface::ReadBalloonDataMode mode)
{
    m_balloonDataReadMode = mode;
}

SourcePointDescriptor_Interface::ReadBalloonDataMode PluginProvider::GetBalloonDataReadMode() const
{
    return m_balloonDataReadMode;
}

void PluginProvider::Clear()
{
    m_loadedPluginNames.clear();
    // Forgotten first, so that nothing filed points to a root object that an
    // unload below has deleted.
    m_pluginsByType.clear();
    for (QPluginLoader* loader : qAsConst(m_pluginLoaders))
        loader->unload();
    qDeleteAll(m_pluginLoaders);
    m_pluginLoaders.clear();
    m_balloonDataReadMode = SourcePointDescriptor_Interface::ReadBalloonDataInBackground;
}

QString PluginProvider::GetPluginDirectory() const
{
    if (!m_pluginDirectory.isEmpty())
        return QDir(m_pluginDirectory).absolutePath();
    return GetDefaultPluginDirectory(QCoreApplication::applicationDirPath());
}

void PluginProvider::SetPluginDirectory(const QString& directory)
{
    m_pluginDirectory = directory;
}

QString PluginProvider::GetDefaultPluginDirectory(const QString& applicationDirectory)
{
    return QDir::cleanPath(QDir(applicationDirectory).absoluteFilePath(QStringLiteral("../PlugIns")));
}

bool PluginProvider::IsLibraryFile(const QString& path) const
{
    return QLibrary::isLibrary(path);
}

bool PluginProvider::IsSeriesPluginInterfaceId(const QString& iid)
{
    const QString prefix = QLatin1String(SeriesPluginIidPrefix);
    return iid.size() > prefix.size() && iid.startsWith(prefix);
}

QString PluginProvider::ConvertPluginFileNameToPlatform(const QString& name)
{
    return QStringLiteral("lib") + name;
}

QString PluginProvider::ConvertPlatformPluginFileNameToGeneric(const QString& fileName)
{
    if (fileName.startsWith(QLatin1String("lib")))
        return fileName.mid(3);
    qWarning("%s: expected 'lib' prefix in '%s", "ConvertPlatformPluginFileNameToGeneric",
        fileName.toLocal8Bit().constData());
    return fileName;
}

QStringList PluginProvider::ListPluginDirectory(Trevalo::ReturnData* result) const
{
    const QString path = GetPluginDirectory();
    const QDir directory(path);
    if (!directory.exists())
    {
        if (result)
            *result += Failure(QStringLiteral("Plug-in folder not found: %1").arg(path));
        return QStringList();
    }
    // A library of a folder another user may write into may have been put
    // there by that user; none of it runs here.
    const QString foreign = kelvon::FileHandling::ForeignFolderReason(path);
    if (!foreign.isEmpty())
    {
        if (result)
            *result += Failure(QStringLiteral("No plug-in of %1 is loaded: %2").arg(path, foreign));
        return QStringList();
    }
    // Sorted by name, so that the load order (and with it the winner of a
    // cabinet name that two plug-ins register) does not depend on the file
    // system.
    return directory.entryList(QDir::Files, QDir::Name);
}
