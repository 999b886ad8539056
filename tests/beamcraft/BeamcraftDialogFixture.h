#pragma once

#include "BeamcraftFixture.h"
#include "Beamcraft/UI/BeamcraftDlg.h"
#include "Beamcraft/UI/BeamcraftSlotWidget.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>

#include <functional>
#include <memory>

namespace TestSupport
{

// A calculator that runs nothing: it replays the reports of a run in a set
// order when the test pumps it. Initialize reports Initializing,
// InitializingTensor, the deviation of the current slot and Initialized; a
// slot load reports InitializingAirAbsorption, the slot's deviation and
// Initialized; Calculate reports Calculating at once and then progress
// 0, 50, 100 of 100 and Calculated. The settings themselves are those of
// the real calculator, which never leaves the state None underneath (so
// no pool step starts).
class ScriptedCalculator : public Beamcraft::BeamcraftCalculator
{
public:
    ScriptedCalculator(
        ApplicationExtended_Interface* application, const QSharedPointer<MainArrayController>& array, QObject* parent)
        : BeamcraftCalculator(application, array, parent)
    {
    }

    void Initialize() override
    {
        Queue([this] { Enter(Beamcraft::BeamcraftState::Initializing); });
        Queue([this] { Enter(Beamcraft::BeamcraftState::InitializingTensor); });
        Queue([this] { emit DeviationChanged(DeviationOf(m_loadedSlot)); });
        Queue([this] { EnterInitialized(); });
    }

    void SetBeamcraftSlotSettings(Beamcraft::BeamcraftSlotSettings* slot) override
    {
        BeamcraftCalculator::SetBeamcraftSlotSettings(slot);
        if (!slot)
            return;
        m_loadedSlot = slot->GetSlotNumber();
        m_loads.append(m_loadedSlot);
        if (m_state == Beamcraft::BeamcraftState::None)
            return;
        const int number = m_loadedSlot;
        // A new load restarts the air absorption: the reports of an earlier
        // one never come.
        m_script.clear();
        Enter(Beamcraft::BeamcraftState::InitializingAirAbsorption);
        Queue([this, number] { emit DeviationChanged(DeviationOf(number)); });
        Queue([this] { EnterInitialized(); });
    }

    void Calculate() override
    {
        if (m_state != Beamcraft::BeamcraftState::Initialized && m_state != Beamcraft::BeamcraftState::Calculated)
            return;
        m_calculated.append(m_loadedSlot);
        Enter(Beamcraft::BeamcraftState::Calculating);
        for (int value : {0, 50, 100})
            Queue([this, value] { emit ProgressChanged(value, 0, 100, QStringLiteral("Optimizing...")); });
        Queue([this] {
            m_valid = true;
            Enter(Beamcraft::BeamcraftState::Calculated);
        });
    }

    void Abort() override
    {
        ++m_aborts;
        if (m_state != Beamcraft::BeamcraftState::Calculating)
            return;
        m_script.clear();
        Enter(Beamcraft::BeamcraftState::Aborting);
        Enter(Beamcraft::BeamcraftState::Aborted);
    }

    Beamcraft::BeamcraftState GetState() const override { return m_state; }
    // Reports a state now, as a step of a run would.
    void Report(Beamcraft::BeamcraftState state) { Enter(state); }
    // Re-initialises now, as after an edit of the settings.
    void ReportReinitialized()
    {
        Enter(Beamcraft::BeamcraftState::InitializingSpatialDesire);
        EnterInitialized();
    }
    bool IsValid() const override { return m_valid; }

    // Runs the queued reports, and those they queue, in order; false when
    // more than limit ran (a run that never ends).
    bool Pump(int limit = 1000)
    {
        int ran = 0;
        while (!m_script.isEmpty())
        {
            if (++ran > limit)
                return false;
            const std::function<void()> step = m_script.takeFirst();
            step();
        }
        return true;
    }

    // Runs the queued reports, in order, until the condition holds; false
    // when they ran out first.
    bool PumpUntil(const std::function<bool()>& reached)
    {
        while (!reached())
        {
            if (m_script.isEmpty())
                return false;
            const std::function<void()> step = m_script.takeFirst();
            step();
        }
        return true;
    }

    // The deviation each slot number reports when loaded (default 1.0).
    QHash<int, double> m_deviations;
    QList<int> m_loads;
    QList<int> m_calculated;
    int m_aborts = 0;
    bool m_valid = false;

private:
    double DeviationOf(int slotNumber) const { return m_deviations.value(slotNumber, 1.0); }
    void Queue(std::function<void()> step) { m_script.append(std::move(step)); }
    void Enter(Beamcraft::BeamcraftState state)
    {
        if (state == m_state)
            return;
        m_state = state;
        emit StateChanged(state);
    }
    // As the calculator ends an initialisation: the state, then its report.
    void EnterInitialized()
    {
        Enter(Beamcraft::BeamcraftState::Initialized);
        emit ProgressChanged(0, 0, 1, QStringLiteral("Initialized"));
    }

    Beamcraft::BeamcraftState m_state = Beamcraft::BeamcraftState::None;
    int m_loadedSlot = 0;
    QList<std::function<void()>> m_script;
};

// A Beamcraft array over a floor and its dialog with a scripted calculator
// (real one when asked for), shown and initialised.
struct DialogFixture : BeamcraftFixture
{
    explicit DialogFixture(bool scripted = true, double floorEnd = 30.0)
    {
        AddFloor(5.0, floorEnd);
        array->SetBeamcraftEnabled(true, /*clearSettings=*/true);
        if (scripted)
            Beamcraft::BeamcraftDlg::SetCalculatorFactory(
                [this](
                    ApplicationExtended_Interface* app, const QSharedPointer<MainArrayController>& a, QObject* parent) {
                    scriptedCalculator = new ScriptedCalculator(app, a, parent);
                    scriptedCalculator->m_deviations = deviations;
                    return scriptedCalculator;
                });
    }
    ~DialogFixture()
    {
        // Hidden before it goes, as a dialog the program closes is: one
        // destroyed while shown hands its field's last edit to a dialog
        // half gone.
        if (dialog)
            dialog->hide();
        dialog.reset();
        Beamcraft::BeamcraftDlg::SetCalculatorFactory({});
    }

    // Makes and shows the dialog; with the scripted calculator its
    // initialisation has been replayed.
    Beamcraft::BeamcraftDlg& Open()
    {
        dialog = std::make_unique<Beamcraft::BeamcraftDlg>(&application, array);
        dialog->show();
        if (scriptedCalculator)
            scriptedCalculator->Pump();
        return *dialog;
    }

    // Slot index made user modified with a name, as a calculated slot is.
    void MarkModified(int index, const QString& name = QString())
    {
        for (const QSharedPointer<MainArrayController>& side : {array, array->GetNext()})
        {
            Beamcraft::BeamcraftSlotSettings* slot = side ? side->GetBeamcraftSlotSettings(index) : nullptr;
            if (!slot)
                continue;
            slot->SetName(name.isEmpty() ? QStringLiteral("Slot %1").arg(index + 1) : name);
            slot->SetFlags(slot->GetFlags() | Beamcraft::SlotFlagUserModified);
        }
    }
    // Waits until the dialog's own (real) calculator is in the state.
    bool WaitForDialog(Beamcraft::BeamcraftState state, int milliseconds = 60000)
    {
        Beamcraft::BeamcraftCalculator* calculator = dialog->GetCalculator();
        QSignalSpy states(calculator, &Beamcraft::BeamcraftCalculator::StateChanged);
        QElapsedTimer clock;
        clock.start();
        while (calculator->GetState() != state && clock.elapsed() < milliseconds)
            states.wait(200);
        QCoreApplication::processEvents();
        return calculator->GetState() == state;
    }

    template <class T>
    T* Child(const QString& name) const
    {
        T* child = dialog->findChild<T*>(name);
        if (!child)
            qWarning("no child %s", qPrintable(name));
        return child;
    }
    Beamcraft::BeamcraftSlotWidget* Row(int index) const
    {
        return Child<Beamcraft::BeamcraftSlotWidget>(QStringLiteral("QhSlotWidget%1").arg(index + 1));
    }
    // Lit meter segments, 1 (bottom) to 20.
    QList<int> LitSegments() const
    {
        QList<int> lit;
        for (int k = 1; k <= 20; ++k)
        {
            if (Child<QLabel>(QStringLiteral("lblQhMeter_%1").arg(k))->isEnabled())
                lit.append(k);
        }
        return lit;
    }
    void Invoke(const char* slot) { QVERIFY(QMetaObject::invokeMethod(dialog.get(), slot)); }

    QHash<int, double> deviations;
    ScriptedCalculator* scriptedCalculator = nullptr;
    std::unique_ptr<Beamcraft::BeamcraftDlg> dialog;
};

} // namespace TestSupport
