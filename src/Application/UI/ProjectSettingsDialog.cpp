#include "Application/UI/ProjectSettingsDialog.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace
{
constexpr int DialogWidth = 640;
constexpr int DialogHeight = 480;
} // namespace

namespace Trevalo
{
ProjectSettingsDialog::ProjectSettingsDialog(ApplicationExtended_Interface* application, QWidget* parent)
    : kvDialogs::Dialog(DialogWidth, DialogHeight, /*showButtonBar=*/true, /*showTitleBar=*/false,
        /*frameless=*/false, false, /*fixedSize=*/true, parent),
      m_application(application), m_project(application ? application->GetProject() : nullptr)
{
    setObjectName(QStringLiteral("ProjectSettingsDialog"));
    setWindowTitle(tr("Project settings"));
    setDialogTitle(tr("Project settings"));
    setModal(true);
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("projectSettingsTabs"));
    m_tabs->setProperty("customStyle", QStringLiteral("tabWidgetKelvonDefault"));
    m_tabs->addTab(CreateGeneralPage(), tr("General"));
    m_tabs->addTab(CreatePendingPage(tr("The optional features of the project.")), tr("Advanced features"));
    m_tabs->addTab(
        CreatePendingPage(tr("The units in which the project shows lengths and temperatures.")), tr("Units"));
    m_tabs->addTab(CreatePendingPage(tr("How the remote-control program starts the project and names its "
                                        "amplifiers.")),
        tr("Velox project"));
    m_tabs->addTab(CreatePendingPage(tr("The password that protects the project file.")), tr("Protection"));
    m_tabs->addTab(
        CreatePendingPage(tr("Air absorption, temperature and humidity of the venue.")), tr("Air absorption"));
    auto* layout = new QVBoxLayout;
    layout->addWidget(m_tabs);
    setContentLayout(layout);
    auto* ok = new QPushButton(tr("OK"));
    ok->setObjectName(QStringLiteral("okButton"));
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    addButton(cancel, QDialogButtonBox::RejectRole);
    addButton(ok, QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
}

QWidget* ProjectSettingsDialog::CreateGeneralPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabGeneral"));
    auto* form = new QFormLayout(page);
    m_name = new QLineEdit(page);
    m_name->setObjectName(QStringLiteral("projectName"));
    m_author = new QLineEdit(page);
    m_author->setObjectName(QStringLiteral("projectAuthor"));
    m_date = new QDateEdit(page);
    m_date->setObjectName(QStringLiteral("projectDate"));
    m_date->setCalendarPopup(true);
    m_comments = new QTextEdit(page);
    m_comments->setObjectName(QStringLiteral("projectComments"));
    m_comments->setAcceptRichText(false);
    form->addRow(tr("Project name:"), m_name);
    form->addRow(tr("Author:"), m_author);
    form->addRow(tr("Date:"), m_date);
    form->addRow(tr("Comments:"), m_comments);
    if (m_project)
    {
        m_name->setText(m_project->GetName());
        m_author->setText(m_project->GetAuthor());
        m_date->setDate(m_project->GetDate().isValid() ? m_project->GetDate() : QDate::currentDate());
        m_comments->setPlainText(m_project->GetComments());
    }
    return page;
}

QWidget* ProjectSettingsDialog::CreatePendingPage(const QString& description)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(description, page);
    label->setWordWrap(true);
    label->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
    layout->addWidget(label);
    layout->addStretch(1);
    return page;
}

void ProjectSettingsDialog::setCurrentIndex(Trevalo::ProjectSettingsTabIndex index)
{
    if (index >= 0 && index < m_tabs->count())
        m_tabs->setCurrentIndex(index);
}

int ProjectSettingsDialog::currentIndex() const
{
    return m_tabs->currentIndex();
}

bool ProjectSettingsDialog::saveProjectSettings()
{
    if (!m_project)
        return true;
    bool changed = false;
    // Only what the user changed is set, so an unchanged value raises no
    // change of the project's information.
    if (m_name->text() != m_project->GetName())
    {
        m_project->SetName(m_name->text());
        changed = true;
    }
    if (m_author->text() != m_project->GetAuthor())
    {
        m_project->SetAuthor(m_author->text());
        changed = true;
    }
    if (m_date->date() != m_project->GetDate())
    {
        m_project->SetDate(m_date->date());
        changed = true;
    }
    if (m_comments->toPlainText() != m_project->GetComments())
    {
        m_project->SetComments(m_comments->toPlainText());
        changed = true;
    }
    if (changed && m_application)
        m_application->SetChanged(true);
    return true;
}

QLineEdit* ProjectSettingsDialog::GetNameField() const
{
    return m_name;
}

QLineEdit* ProjectSettingsDialog::GetAuthorField() const
{
    return m_author;
}

QTextEdit* ProjectSettingsDialog::GetCommentsField() const
{
    return m_comments;
}

void ProjectSettingsDialog::OnDialogButtonBoxClicked(QAbstractButton* button)
{
    if (buttonRole(button) == QDialogButtonBox::AcceptRole && !saveProjectSettings())
        return;
    kvDialogs::Dialog::OnDialogButtonBoxClicked(button);
}
} // namespace Trevalo
