#pragma once

#include <QDateTime>
#include <QPushButton>
#include <QString>

class ApplicationExtended_Interface;
class ElidedLabel;
class QLabel;

// One recent project on the home page: the project's name and two dates
// read from the project file itself (the project date and the author's last
// change, shown in local time). Only SQLite project files (".kvpr",
// ".kvjx2", any letter case) show a button; the texts stay those of the
// last successful read when the file goes missing.
class RecentProjectsButtonTrevalo : public QPushButton
{
    Q_OBJECT

public:
    RecentProjectsButtonTrevalo(ApplicationExtended_Interface* application, QWidget* parent);

    void SetPath(const QString& path);
    QString GetPath() const;
    // Re-reads name and dates from the file; nothing changes without one.
    void UpdateContentFromFile();
    void UpdateDateTimeIcon(bool dayMode);
    void SetProjectDateTime(const QDateTime& local);
    void SetAuthorDateTime(const QDateTime& local);
    // Keeps the full name and shows it shortened to the button's width.
    void SetProjectName(const QString& name);

    QString GetProjectName() const;
    // Where the file lies (its folder, or its path), shown after the name
    // when another button shows the same name; empty: the name alone.
    void SetToldApartBy(const QString& where);

    QString GetCaptionText() const;
    QString GetProjectDateText() const;
    QString GetLastModifiedText() const;

    // The suffixes of the project files a button stands for.
    static bool IsShownSuffix(const QString& path);

public slots:
    void OnDayModeChanged(bool dayMode);
    void OnPressed();
    void OnReleased();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ApplicationExtended_Interface* m_application = nullptr;
    QString m_path;
    QString m_projectName;
    QString m_toldApartBy;
    QWidget* m_content = nullptr;
    ElidedLabel* m_caption = nullptr;
    QLabel* m_projectDateIcon = nullptr;
    QLabel* m_projectDate = nullptr;
    QLabel* m_lastModifiedIcon = nullptr;
    QLabel* m_lastModified = nullptr;
};
