/*
 * Builds a fixed-size question with four buttons and turns the one clicked into a QMessageBox
 * code. The buttons are told apart by object name, which the setup assigns and OnButtonClicked
 * compares. exec returns the code stored in m_result, not the return value of the base dialog.
 */
#include "Devices/UI/ConfigureAmplifiersDialog.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVariant>

// m_result starts as Cancel so that GetResult has a defined answer even before exec has run.
ConfigureAmplifiersDialog::ConfigureAmplifiersDialog(ApplicationExtended_Interface* application, QWidget* parent)
    : kvDialogs::Dialog(490, 170, /*showButtonBar=*/true, /*showTitleBar=*/false, /*frameless=*/false, false,
        /*fixedSize=*/true, parent),
      m_application(application), m_result(QMessageBox::Cancel)
{
    setupConfigureAmplifiersDialog();
    connect(this, &kvDialogs::Dialog::clicked, this, &ConfigureAmplifiersDialog::OnButtonClicked);
}

QString ConfigureAmplifiersDialog::HelpPage()
{
    return QStringLiteral("/Q6620_AmplifiersPage_ConfigAllAmps.htm");
}

void ConfigureAmplifiersDialog::setupConfigureAmplifiersDialog()
{
    m_icon = new QLabel(this);
    m_icon->setPixmap(QIcon(QStringLiteral(":/Resources/kelvonStatusQuestion.svg")).pixmap(32, 32));
    m_icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text = new QLabel(this);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setWordWrap(true);
    m_text->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
    m_layout = new QGridLayout;
    m_layout->setContentsMargins(10, 10, 10, 10);
    m_layout->addWidget(m_icon, 0, 0);
    m_layout->addWidget(m_text, 0, 1);
    m_layout->setColumnMinimumWidth(0, 50);
    m_layout->setColumnStretch(0, 0);
    m_layout->setColumnStretch(1, 1);
    setContentLayout(m_layout);

    // The names given here are the ones OnButtonClicked tests, so both places must change
    // together. With auto-default off, a button does not become the Enter button by taking focus;
    // that role is given to m_yes alone below.
    const auto make = [this](const char* name) {
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        return button;
    };
    m_cancel = make("cancel");
    m_help = make("help");
    m_no = make("no");
    m_yes = make("yes");
    addButton(m_cancel, QDialogButtonBox::RejectRole);
    addButton(m_help, QDialogButtonBox::HelpRole);
    addButton(m_no, QDialogButtonBox::NoRole);
    addButton(m_yes, QDialogButtonBox::YesRole);
    m_yes->setDefault(true);
    m_yes->setFocus();
    m_helpAnchor = HelpPage();
    // Has to come last, since it sets texts on the label and the four buttons created above.
    retranslateConfigureAmplifiersDialog();
}

void ConfigureAmplifiersDialog::retranslateConfigureAmplifiersDialog()
{
    setDialogTitle(tr("Configure devices"));
    m_text->setText(tr("This will overwrite current IDs of all devices and the amplifier settings of all selected "
                       "sources. Do you want to configure all amplifiers in selection and all devices using the Start "
                       "IDs you specified?\n\nClick CANCEL to cancel this operation.\nClick HELP for further "
                       "information on Start IDs."));
    m_cancel->setText(tr("Cancel"));
    m_help->setText(tr("Help"));
    m_no->setText(tr("Assign Start IDs automatically"));
    m_yes->setText(tr("Use my Start IDs"));
}

int ConfigureAmplifiersDialog::exec()
{
    // Reset on every run, so that closing the dialog with Escape cannot return the answer of an
    // earlier run.
    m_result = QMessageBox::Cancel;
    (void)kvDialogs::Dialog::exec(); // the button clicked decides, Escape leaves Cancel
    return m_result;
}

void ConfigureAmplifiersDialog::OnButtonClicked(QAbstractButton* button)
{
    // A null button gives an empty name, which matches no branch and leaves m_result as it was.
    const QString name = button ? button->objectName() : QString();
    if (name == QLatin1String("yes"))
        m_result = QMessageBox::Yes;
    else if (name == QLatin1String("no"))
        m_result = QMessageBox::No;
    else if (name == QLatin1String("cancel"))
        m_result = QMessageBox::Cancel;
    // Help: the dialog base asks for the help page and stays open.
}
