#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QHash>

class DoubleSpinBox;
class QAbstractButton;
class QPushButton;

namespace kelvon::Gui::Graphics
{
class AdvancedCouplingGraph;
}

namespace kvDialogs
{
// The two coupling values of a main array (low and mid, dB on a 0.5 dB
// grid) with the graph of the filter curves they give. The dialog changes
// no model object: execute returns the chosen values and the button that
// ended it. Only values whose table position exists are taken.
class CouplingDialog : public QDialog
{
    Q_OBJECT

public:
    struct Result
    {
        double cplLow = 0.0;
        double cplMid = 0.0;
        int button = QDialogButtonBox::Cancel;
    };

    CouplingDialog(double cplLow, double cplMid, const QString& title, bool dayMode, QWidget* parent);
    ~CouplingDialog() override;

    Result execute();
    QAbstractButton* AddButton(
        QAbstractButton* button, QDialogButtonBox::ButtonRole role, QDialogButtonBox::StandardButton id);
    QDialogButtonBox::StandardButton FindStandardButton(QPushButton* button) const;
    // The values as they stand, and the button that ended the dialog.
    Result GetResult() const;
    kelvon::Gui::Graphics::AdvancedCouplingGraph* GetGraph() const;
    DoubleSpinBox* GetLowEntry() const;
    DoubleSpinBox* GetMidEntry() const;
    QDialogButtonBox* GetButtonBox() const;
    QColor GetBackgroundColor() const;

signals:
    void clicked(QAbstractButton* button);

public slots:
    void OnDialogButtonBoxClicked(QAbstractButton* button);
    void OnDsbLow_Activated(double value);
    void OnDsbMid_Activated(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetupMessageBox();
    // Takes a coupling value of a field, on the fields' grid, when it lies
    // within the coupling table; a typed one outside is told.
    bool TakeCpl(DoubleSpinBox* field, double value, bool low);

    QString m_title;
    QHash<QPushButton*, QDialogButtonBox::StandardButton> m_buttons;
    QDialogButtonBox* m_buttonBox = nullptr;
    QDialogButtonBox::StandardButton m_result = QDialogButtonBox::Cancel;
    QAbstractButton* m_clickedButton = nullptr;
    kelvon::Gui::Graphics::AdvancedCouplingGraph* m_graph = nullptr;
    double m_cplLow = 0.0;
    double m_cplMid = 0.0;
    DoubleSpinBox* m_dsbLow = nullptr;
    DoubleSpinBox* m_dsbMid = nullptr;
    bool m_dayMode = true;
};
} // namespace kvDialogs
