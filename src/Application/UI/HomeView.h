#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class ActionPushButtonTrevalo;
class ApplicationExtended_Interface;
class QAction;
class QHBoxLayout;
class QLineEdit;
class RecentProjectsButtonTrevalo;
class TextEdit;

// The main window's actions the home page offers as buttons.
struct HomeViewActions
{
    // New, open, save, save as and project settings, in this order.
    QList<QAction*> project;
    // Preferences and example projects.
    QList<QAction*> application;
    // The switches to the views venue, sources, alignment, 3D plot, rigging
    // plot, amplifiers, snapshots and part list, in this order.
    QList<QAction*> changeView;
    // Shown in the header of the comments panel.
    QAction* projectSettings = nullptr;
};

// The start page: on the left the project actions, the application actions
// and the recent projects; in the middle one mini button per view and the
// project's date and comment; on the right the source groups. The main
// window creates it, hands it its actions and calls SetupUi once, gives it
// every new recent-files list and asks it to re-read one recent project
// whose file changed on disk.
class HomeView : public QWidget
{
    Q_OBJECT

public:
    // As many recent-project buttons as the application keeps recent files.
    static constexpr int RecentProjectButtonCount = 5;

    HomeView(ApplicationExtended_Interface* application, QWidget* parent);

    void SetActions(const HomeViewActions& actions);
    // The left and middle areas need a main window; the right area is
    // always built.
    void SetupUi();
    // Paths of older XML projects (".kvjx") are not offered; buttons
    // without a path hide.
    void SetRecentFiles(const QStringList& paths);
    void UpdateRecentFile(const QString& path);
    // The right area.
    QWidget* GetSourceGroupsDockWidget() const;

    QList<RecentProjectsButtonTrevalo*> GetRecentProjectButtons() const;
    QList<ActionPushButtonTrevalo*> GetMiniViewButtons() const;
    // The middle dot in front of each of the hint's lines.
    static QString EmptyProjectHint();

signals:
    // A recent project was clicked: the main window opens it or reports
    // that its file is gone.
    void RecentProjectRequested(const QString& path);

public slots:
    void OnRecentFilesButtonClicked();
    void OnDayModeChanged(bool dayMode);
    void OnUpdateCommentsSectionNeeded();
    void OnCommentsTyped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Recent projects of one name shown apart by where their files lie.
    void TellSameNamesApart();
    void UpdateMiniViewIcons(bool dayMode);
    void UpdateCommentsSection();
    // While the application asks for it, the comment shows the hint.
    bool IsHintShown() const;
    void CreateLeftArea();
    void CreateMidArea();
    void CreateRightArea();
    QWidget* CreateActionButtonWidget(const QList<QAction*>& actions, QWidget* parent);
    QWidget* CreateRecentProjectsButtonWidget(QWidget* parent);
    QWidget* CreateCommentsWidget(QWidget* parent);

    ApplicationExtended_Interface* m_application = nullptr;
    HomeViewActions m_actions;
    QHBoxLayout* m_mainLayout = nullptr;
    QList<ActionPushButtonTrevalo*> m_miniViewButtons;
    QList<RecentProjectsButtonTrevalo*> m_recentProjectButtons;
    QLineEdit* m_projectDate = nullptr;
    TextEdit* m_comments = nullptr;
    QWidget* m_sourceGroupsDock = nullptr;
};
