#pragma once

#include <QString>

class QProcess;

// Shows pages of the user manual in a separate help viewer: the viewer is
// started at the first request with the help collection and its remote
// control, kept running and reused, and told every page as a "setSource"
// command on its standard input. A viewer the user closed is started again
// at the next request, and so is one started in the other look (a running
// viewer cannot change its colours); the running one is ended with this
// object. GUI thread only.
class HelpContentManager_Abstract
{
public:
    HelpContentManager_Abstract() = default;
    HelpContentManager_Abstract(const HelpContentManager_Abstract&) = delete;
    HelpContentManager_Abstract& operator=(const HelpContentManager_Abstract&) = delete;
    virtual ~HelpContentManager_Abstract();

    void setFilePath(const QString& collectionFile);
    void setHelpContentBaseURL(const QString& baseUrl);
    void setDefaultPage(const QString& page);
    QString filePath() const;

    // An empty page shows the default page, a page beginning with "/" is
    // taken below the content base address, any other is a full address.
    // While the viewer is still starting nothing is sent.
    void showHelp(const QString& page);
    // Starts the viewer (waiting up to ViewerStartTimeoutMs); false without
    // a viewer program or collection, or when it did not start (after
    // showError).
    bool openHelpViewer();

    // The line showHelp writes for a page.
    QString SourceCommand(const QString& page) const;

    // The manual's collection in the documents folder, its default page and
    // content base address.
    static QString CollectionFileName();
    static QString DefaultPage();
    static QString ContentBaseUrl();
    // Gives the manager the collection of the documents folder (the folder
    // "Docs" beside the executable's folder) and the manual's addresses.
    void Configure(const QString& documentsFolder);
    // The executable's folder, one level up, then "Docs"; the folder one
    // level up when there is no "Docs".
    static QString DocumentsFolder();

    static constexpr int ViewerStartTimeoutMs = 4000;

protected:
    // Extra argument telling the viewer the colours; none by default.
    virtual QString applicationColorMode() const;
    virtual QString locateHelpViewer() const = 0;
    virtual void showError(const QString& message);

private:
    // Ends the running viewer, waiting for it.
    void closeHelpViewer();

    QString m_defaultPage;
    QString m_filePath;
    QString m_helpContentBaseUrl;
    QProcess* m_process = nullptr;
    // The look the running viewer was started in.
    QString m_viewerColorMode;
};
