#include "Beamcraft/UI/BeamcraftDlg.h"

#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace Beamcraft
{
BeamcraftDlg::BeamcraftDlg(
    ApplicationExtended_Interface* application, QSharedPointer<MainArrayController> mainArray, QWidget* parent)
    : QDialog(parent), m_application(application), m_mainArray(std::move(mainArray))
{
    setObjectName(QStringLiteral("BeamcraftDlg"));
    setModal(true);
    setWindowTitle(tr("Beamcraft"));
    auto* layout = new QVBoxLayout(this);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lblBeamcraftArray"));
    if (m_mainArray)
    {
        QString slotName;
        if (const BeamcraftSlotSettings* slot = m_mainArray->GetCurrentBeamcraftSlotSettings())
            slotName = slot->GetName();
        m_summary->setText(tr("Array: '%1'\nActive slot: %2: %3")
                               .arg(m_mainArray->GetName())
                               .arg(m_mainArray->GetCurrentBeamcraftSlotIndex() + 1)
                               .arg(slotName.isEmpty() ? QStringLiteral("--") : slotName));
    }
    layout->addWidget(m_summary);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

BeamcraftDlg::~BeamcraftDlg() = default;

QSharedPointer<MainArrayController> BeamcraftDlg::GetMainArray() const
{
    return m_mainArray;
}
} // namespace Beamcraft
