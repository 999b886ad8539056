// What every two-dimensional diagram has of its base, DiagramWidget: a
// double click resets the camera's zoom and rotations, press and drag leave
// it as it is, the wheel goes on to the parent (the page scrolls), and a
// printout's pen is at least one pixel wide. One row a diagram; the table
// is held against the sources, so a new diagram that derives from the base
// needs its row here.

#include "../projectfile/ProjectFileFixture.h"
#include "Acoustics/UI/ArrivalTimesViewDiagramWidget.h"
#include "Acoustics/UI/SubArrayPhaseResponseDiagramWidget.h"
#include "Beamcraft/UI/FrequencyResponseDiagramWidget.h"
#include "Beamcraft/UI/SpatialDiagramWidget.h"
#include "Mechanics/UI/FlyingHardwareDetailsDiagramWidget.h"
#include "Mechanics/UI/RequiredSpaceDiagramWidget.h"
#include "SharedViews/UI/AimingViewDiagramWidget.h"
#include "SharedViews/UI/ArrayViewDiagramWidget.h"
#include "SharedViews/UI/DiagramWidget.h"
#include "SourceGroups/UI/ClusterPolarDiagramWidget.h"
#include "SourceGroups/UI/LevelOverDistanceViewDiagramWidget.h"
#include "SourceGroups/UI/SubArrayPolarDiagramWidget.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QtTest>

#include <functional>
#include <memory>

namespace
{
using MakeDiagram = std::function<QWidget*(ApplicationExtended_Interface*, QWidget*)>;

template <class Diagram>
MakeDiagram Make()
{
    return [](ApplicationExtended_Interface* application, QWidget* parent) -> QWidget* {
        return new Diagram(application, parent);
    };
}

// The diagrams of the program, by class name.
const QList<QPair<QString, MakeDiagram>>& Diagrams()
{
    static const QList<QPair<QString, MakeDiagram>> diagrams = {
        {QStringLiteral("AimingViewDiagramWidget"), Make<AimingViewDiagramWidget>()},
        {QStringLiteral("ArrayViewDiagramWidget"), Make<ArrayViewDiagramWidget>()},
        {QStringLiteral("ArrivalTimesViewDiagramWidget"), Make<ArrivalTimesViewDiagramWidget>()},
        {QStringLiteral("ClusterPolarDiagramWidget"), Make<ClusterPolarDiagramWidget>()},
        {QStringLiteral("FlyingHardwareDetailsDiagramWidget"), Make<FlyingHardwareDetailsDiagramWidget>()},
        {QStringLiteral("FrequencyResponseDiagramWidget"), Make<Beamcraft::FrequencyResponseDiagramWidget>()},
        {QStringLiteral("LevelOverDistanceViewDiagramWidget"), Make<LevelOverDistanceViewDiagramWidget>()},
        {QStringLiteral("RequiredSpaceDiagramWidget"), Make<RequiredSpaceDiagramWidget>()},
        {QStringLiteral("SpatialDiagramWidget"), Make<Beamcraft::SpatialDiagramWidget>()},
        {QStringLiteral("SubArrayPhaseResponseDiagramWidget"), Make<SubArrayPhaseResponseDiagramWidget>()},
        {QStringLiteral("SubArrayPolarDiagramWidget"), Make<SubArrayPolarDiagramWidget>()},
    };
    return diagrams;
}

// The page around a diagram: counts the wheel events that reach it.
class WheelCounter : public QWidget
{
public:
    int wheels = 0;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        ++wheels;
        event->accept();
    }
};

// A diagram in its page, shown.
struct DiagramFixture : TestSupport::ProjectFixture
{
    explicit DiagramFixture(const MakeDiagram& make)
    {
        page.resize(320, 240);
        widget = make(&application, &page);
        widget->setGeometry(10, 10, 300, 220);
        diagram = qobject_cast<DiagramWidget*>(widget);
        page.show();
    }

    WheelCounter page;
    QWidget* widget = nullptr;
    DiagramWidget* diagram = nullptr;
};

bool operator==(const DiagramWidget::Camera& a, const DiagramWidget::Camera& b)
{
    return a.zoom == b.zoom && a.rotationX == b.rotationX && a.rotationY == b.rotationY && a.rotationZ == b.rotationZ;
}

const DiagramWidget::Camera turned{2.5, 10.0, 20.0, 30.0};

// Every class of src/ that derives from DiagramWidget, directly or through
// another, and that no other class derives from.
QStringList DiagramClassesInTheSources()
{
    const QString root = QStringLiteral(TREVALO_TEST_SOURCE_DIR "/../../src");
    const QRegularExpression declaration(QStringLiteral(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+))"));
    QMap<QString, QString> baseOf;
    QDirIterator headers(root, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (headers.hasNext())
    {
        QFile file(headers.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QRegularExpressionMatchIterator matches = declaration.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext())
        {
            const QRegularExpressionMatch match = matches.next();
            baseOf.insert(match.captured(1), match.captured(2));
        }
    }
    const auto derives = [&baseOf](QString name) {
        for (int depth = 0; depth < 10 && baseOf.contains(name); ++depth)
        {
            name = baseOf.value(name);
            if (name == QLatin1String("DiagramWidget"))
                return true;
        }
        return false;
    };
    QStringList leaves;
    for (auto it = baseOf.cbegin(); it != baseOf.cend(); ++it)
        if (derives(it.key()) && !baseOf.values().contains(it.key()))
            leaves.append(it.key());
    leaves.sort();
    return leaves;
}
} // namespace

class TestDiagramBase : public QObject
{
    Q_OBJECT

private slots:
    void everyDiagramHasItsRow()
    {
        QStringList rows;
        for (const auto& diagram : Diagrams())
            rows.append(diagram.first);
        rows.sort();
        const QStringList sources = DiagramClassesInTheSources();
        QVERIFY2(!sources.isEmpty(), "no diagram found in the sources");
        for (const QString& name : sources)
            QVERIFY2(
                rows.contains(name), qPrintable(name + QStringLiteral(" derives from DiagramWidget: give it a row")));
    }

    void diagramsShareTheBase_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < Diagrams().size(); ++i)
            QTest::newRow(qPrintable(Diagrams().at(i).first)) << i;
    }

    void diagramsShareTheBase()
    {
        QFETCH(int, index);
        DiagramFixture fixture(Diagrams().at(index).second);
        QVERIFY2(fixture.diagram, "does not derive from DiagramWidget");
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.page));
        DiagramWidget* diagram = fixture.diagram;

        // Press and drag leave the camera as it is.
        diagram->SetCamera(turned);
        const QPoint centre = diagram->rect().center();
        QTest::mousePress(diagram, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseMove(diagram, centre + QPoint(40, 25));
        QTest::mouseRelease(diagram, Qt::LeftButton, Qt::NoModifier, centre + QPoint(40, 25));
        QVERIFY(diagram->GetCamera() == turned);

        // A double click resets zoom and rotations.
        QTest::mouseDClick(diagram, Qt::LeftButton, Qt::NoModifier, centre);
        QVERIFY(diagram->GetCamera() == DiagramWidget::Camera());

        // The wheel goes on to the page, which scrolls; the camera stays.
        diagram->SetCamera(turned);
        QWheelEvent wheel(QPointF(centre), QPointF(diagram->mapToGlobal(centre)), QPoint(), QPoint(0, 120),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // As the window system delivers it (sendEvent would make it one of
        // the program's own, which Qt hands to no parent).
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(diagram, &wheel);
        QCOMPARE(fixture.page.wheels, 1);
        QVERIFY(diagram->GetCamera() == turned);

        // A printer's pen is at least one pixel wide.
        diagram->SetPenWidth(0);
        QCOMPARE(diagram->GetPenWidth(), 1);
        diagram->SetPenWidth(4);
        QCOMPARE(diagram->GetPenWidth(), 4);
    }
};

QTEST_MAIN(TestDiagramBase)
#include "tst_diagrambase.moc"
