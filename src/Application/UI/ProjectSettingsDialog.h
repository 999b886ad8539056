#pragma once

#include "Common/Controller/ProjectTypes.h"
#include "Utility/UI/Dialog.h"

class ApplicationExtended_Interface;
class Project_Interface;
class QDateEdit;
class QLineEdit;
class QTabWidget;
class QTextEdit;

namespace Trevalo
{
// The settings of the open project on six pages: General, Advanced
// features, Units, Velox project, Protection and Air absorption. Loaded
// from the project when built; nothing changes in the project before OK,
// which stores the settings. So far the General page edits the project's
// name, author, date and comments.
class ProjectSettingsDialog : public kvDialogs::Dialog
{
    Q_OBJECT

public:
    ProjectSettingsDialog(ApplicationExtended_Interface* application, QWidget* parent);

    // A page index outside the pages is ignored.
    void setCurrentIndex(Trevalo::ProjectSettingsTabIndex index);
    int currentIndex() const;
    // Applies the entries to the project; false when they were refused.
    bool saveProjectSettings();

    QLineEdit* GetNameField() const;
    QLineEdit* GetAuthorField() const;
    QTextEdit* GetCommentsField() const;

public slots:
    // OK stores the settings first and ends the dialog only when they
    // were taken.
    void OnDialogButtonBoxClicked(QAbstractButton* button) override;

private:
    QWidget* CreateGeneralPage();
    QWidget* CreatePendingPage(const QString& description);

    ApplicationExtended_Interface* m_application = nullptr;
    Project_Interface* m_project = nullptr;
    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_author = nullptr;
    QDateEdit* m_date = nullptr;
    QTextEdit* m_comments = nullptr;
};
} // namespace Trevalo
