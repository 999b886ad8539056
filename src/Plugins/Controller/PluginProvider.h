#pragma once

#include "Common/Controller/Common.h"
#include "Loudspeaker/Data/SourcePointDescriptor_Interface.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class LoudspeakerDescriptorProvider;
class Plugin_Interface;
class QPluginLoader;

// Finds the series plug-ins in the "PlugIns" folder, loads them, hands each
// the one descriptor registry, and files them per source-group type by
// priority. The plug-ins' root objects are owned by their libraries; this
// object only points to them until Clear() unloads the libraries.
//
// GUI thread only; no lock.
class PluginProvider : public QObject
{
    Q_OBJECT

public:
    // The metadata interface id of every series plug-in starts with this,
    // followed by the plug-in's class name.
    static const char* const SeriesPluginIidPrefix;

    // The instance of the process, created on first use.
    static PluginProvider* GetInstance();

    PluginProvider();
    ~PluginProvider() override;

    // Loads every plug-in library of the plug-in folder in file-name order,
    // so that where two plug-ins register a cabinet of the same name the
    // same one wins on every run. A library that is not a series plug-in or
    // fails to load is skipped; the result names each such file.
    Trevalo::ReturnData LoadPlugins();
    // Loads one plug-in by its generic name (the file's base name without
    // "lib"); nothing when it is loaded already.
    Trevalo::ReturnData LoadPlugin(const QString& name);
    // Loads and files one library file. Its metadata must carry a series
    // interface id before the library's root object is created.
    Trevalo::ReturnData LoadPluginData(const QString& filePath);

    // Files a series object made in this process (a built-in series, a
    // test's) like a loaded plug-in; false when it offers no
    // Plugin_Interface. It stays the caller's, who takes it out with
    // RemovePlugin before destroying it.
    bool AddPlugin(QObject* plugin);
    void RemovePlugin(QObject* plugin);

    // Root objects for a source-group type, lowest priority first (among
    // equal priorities the one filed later first). Undefined and unused
    // channels give every filed plug-in.
    QList<QObject*> GetPlugins(Trevalo::SourceGroupType type) const;
    // The plug-in whose series has exactly that name, or null.
    QObject* GetPlugin(const QString& seriesName) const;
    LoudspeakerDescriptorProvider* GetLoudspeakerDescriptorProvider() const;
    // Base names ("lib" + plug-in name) of the libraries filed so far.
    QStringList GetLoadedPluginNames() const;

    void SetBalloonDataReadMode(SourcePointDescriptor_Interface::ReadBalloonDataMode mode);
    SourcePointDescriptor_Interface::ReadBalloonDataMode GetBalloonDataReadMode() const;

    // Unloads every library (their plug-ins remove their descriptors from
    // the registry) and forgets what was filed; the registry stays.
    void Clear();

    // Absolute path of the plug-in folder: the one set with
    // SetPluginDirectory, else GetDefaultPluginDirectory of the program's
    // folder. It need not exist.
    QString GetPluginDirectory() const;
    // An empty directory restores the default.
    void SetPluginDirectory(const QString& directory);
    // "PlugIns" beside the program's folder (Contents/MacOS ->
    // Contents/PlugIns in the bundle, bin -> PlugIns when staged); never the
    // parent folder itself, whether or not "PlugIns" exists.
    static QString GetDefaultPluginDirectory(const QString& applicationDirectory);

    bool IsLibraryFile(const QString& path) const;
    static bool IsSeriesPluginInterfaceId(const QString& iid);

    // "Garnet" -> "libGarnet".
    static QString ConvertPluginFileNameToPlatform(const QString& name);
    // "libGarnet" -> "Garnet"; a name without the prefix is warned about and
    // returned unchanged.
    static QString ConvertPlatformPluginFileNameToGeneric(const QString& fileName);

signals:
    // Once per entry of the plug-in folder during LoadPlugins, 100 last.
    void PluginLoadingProgressChanged(int percent);

private:
    // File names of the plug-in folder in the order they are loaded; empty
    // with a warning when the folder does not exist.
    QStringList ListPluginDirectory(Trevalo::ReturnData* result) const;
    void FilePlugin(QObject* plugin, Plugin_Interface* registration);

    QStringList m_loadedPluginNames;
    // Per source-group type, priority to plug-in root object.
    QMap<Trevalo::SourceGroupType, QMultiMap<int, QObject*>> m_pluginsByType;
    SourcePointDescriptor_Interface::ReadBalloonDataMode m_balloonDataReadMode =
        SourcePointDescriptor_Interface::ReadBalloonDataInBackground;
    LoudspeakerDescriptorProvider* m_descriptorProvider = nullptr;
    QList<QPluginLoader*> m_pluginLoaders;
    QString m_pluginDirectory;
};
