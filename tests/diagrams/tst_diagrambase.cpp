// What every two-dimensional diagram has of its base, DiagramWidget: a
// double click resets the camera's zoom and rotations, press and drag leave
// it as it is, the wheel goes on to the parent (the page scrolls), and a
// printout's pen is at least one pixel wide. And what every host has of
// DiagramHostWidget: its print labels the axes in the units its screen
// shows. One row a diagram and one a host; the tables are held against the
// sources, so a new diagram or host needs its row here.

#include "../projectfile/ProjectFileFixture.h"
#include "../support/PaintedTexts.h"
#include "Acoustics/UI/ArrivalTimesViewDiagramWidget.h"
#include "Acoustics/UI/ArrivalTimesViewWidget.h"
#include "Acoustics/UI/SubArrayPhaseResponseDiagramWidget.h"
#include "Acoustics/UI/SubArrayPhaseResponseWidget.h"
#include "Beamcraft/UI/FrequencyResponseDiagramWidget.h"
#include "Beamcraft/UI/FrequencyResponseWidget.h"
#include "Beamcraft/UI/SpatialDiagramWidget.h"
#include "Beamcraft/UI/SpatialWidget.h"
#include "Mechanics/UI/FlyingHardwareDetailsDiagramWidget.h"
#include "Mechanics/UI/FlyingHardwareDetailsWidget.h"
#include "Mechanics/UI/RequiredSpaceDiagramWidget.h"
#include "Mechanics/UI/RequiredSpaceWidget.h"
#include "SharedViews/UI/AimingViewDiagramWidget.h"
#include "SharedViews/UI/AimingViewWidget.h"
#include "SharedViews/UI/ArrayViewDiagramWidget.h"
#include "SharedViews/UI/ArrayViewWidget.h"
#include "SharedViews/UI/DiagramHostWidget.h"
#include "SharedViews/UI/DiagramWidget.h"
#include "SourceGroups/UI/ClusterPolarDiagramWidget.h"
#include "SourceGroups/UI/LevelOverDistanceViewDiagramWidget.h"
#include "SourceGroups/UI/LevelOverDistanceViewWidget.h"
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

// A host of the program: its class name, how it is made and when it
// shows its scale (at once, unless it waits for its diagram's first
// layout).
struct Host
{
    QString name;
    MakeDiagram make;
    std::function<bool(DiagramHostWidget*)> laidOut = [](DiagramHostWidget*) { return true; };
};

const QList<Host>& Hosts()
{
    // The arrival times lay their scale out when their first calculation,
    // started by the first paint, has ended.
    const auto calculated = [](DiagramHostWidget* host) { return !host->GetRect().isEmpty(); };
    static const QList<Host> hosts = {
        {QStringLiteral("AimingViewWidget"), Make<AimingViewWidget>()},
        {QStringLiteral("ArrayViewWidget"), Make<ArrayViewWidget>()},
        {QStringLiteral("ArrivalTimesViewWidget"), Make<ArrivalTimesViewWidget>(), calculated},
        {QStringLiteral("FlyingHardwareDetailsWidget"), Make<FlyingHardwareDetailsWidget>()},
        {QStringLiteral("FrequencyResponseWidget"), Make<Beamcraft::FrequencyResponseWidget>()},
        {QStringLiteral("LevelOverDistanceViewWidget"), Make<LevelOverDistanceViewWidget>()},
        {QStringLiteral("RequiredSpaceWidget"), Make<RequiredSpaceWidget>()},
        {QStringLiteral("SpatialWidget"), Make<Beamcraft::SpatialWidget>()},
        {QStringLiteral("SubArrayPhaseResponseWidget"), Make<SubArrayPhaseResponseWidget>()},
    };
    return hosts;
}

// The units of scale labels: each label without its number ("12.5m" is
// "m", "-30°" is "°").
QStringList UnitsOf(const QVector<TestSupport::PaintedText>& texts)
{
    static const QRegularExpression number(QStringLiteral(R"([-+0-9.,\s])"));
    QStringList units;
    for (const TestSupport::PaintedText& painted : texts)
    {
        const QString unit = QString(painted.text).remove(number);
        if (!units.contains(unit))
            units.append(unit);
    }
    units.sort();
    return units;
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

// Each class declared in the texts with the bases it names, unqualified
// (a base written with its namespace, or from the global one, is the
// class of that name).
QMultiMap<QString, QString> BasesIn(const QStringList& texts)
{
    const QRegularExpression declaration(
        QStringLiteral(R"(\bclass\s+(?:\w+\s+)?(?!final\b)(\w+)\s*(?:final\s*)?:([^{;]*)\{)"));
    const QRegularExpression base(
        QStringLiteral(R"((?:public|protected|private|virtual|\s)*((?:::)?(?:\w+::)*(\w+)))"));
    QMultiMap<QString, QString> basesOf;
    for (const QString& text : texts)
    {
        QRegularExpressionMatchIterator matches = declaration.globalMatch(text);
        while (matches.hasNext())
        {
            const QRegularExpressionMatch match = matches.next();
            for (const QString& written : match.captured(2).split(QLatin1Char(',')))
            {
                const QRegularExpressionMatch named = base.match(written.trimmed());
                if (named.hasMatch() && !named.captured(2).isEmpty())
                    basesOf.insert(match.captured(1), named.captured(2));
            }
        }
    }
    return basesOf;
}

// Every class of the texts that derives from root (DiagramWidget),
// directly or through another, and that no other class derives from.
QStringList DiagramLeaves(const QStringList& texts, const QString& root = QStringLiteral("DiagramWidget"))
{
    const QMultiMap<QString, QString> basesOf = BasesIn(texts);
    const std::function<bool(const QString&, int)> derives = [&](const QString& name, int depth) {
        if (depth > 10)
            return false;
        for (const QString& base : basesOf.values(name))
            if (base == root || derives(base, depth + 1))
                return true;
        return false;
    };
    const QList<QString> bases = basesOf.values();
    QStringList leaves;
    for (const QString& name : basesOf.uniqueKeys())
        if (derives(name, 0) && !bases.contains(name))
            leaves.append(name);
    leaves.sort();
    return leaves;
}

// The leaves under base of the headers of src/.
QStringList DiagramClassesInTheSources(const QString& base)
{
    const QString sources = QStringLiteral(TREVALO_TEST_SOURCE_DIR "/../../src");
    QStringList texts;
    QDirIterator headers(sources, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (headers.hasNext())
    {
        QFile file(headers.next());
        if (file.open(QIODevice::ReadOnly))
            texts.append(QString::fromUtf8(file.readAll()));
    }
    return DiagramLeaves(texts, base);
}
} // namespace

class TestDiagramBase : public QObject
{
    Q_OBJECT

private slots:
    // The declarations the sweep below reads: bases with or without their
    // namespace, among others, and classes that are no diagrams.
    void diagramsAreFoundHoweverTheirBaseIsWritten_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("leaves");
        QTest::newRow("plain") << "class A : public DiagramWidget\n{\n};" << QStringList{"A"};
        QTest::newRow("final") << "class A final : public DiagramWidget {};" << QStringList{"A"};
        QTest::newRow("the base's namespace")
            << "class SpatialDiagramWidget : public DiagramWidget {};\n"
               "namespace Beamcraft {\nclass Wide : public Beamcraft::SpatialDiagramWidget\n{\n};\n}"
            << QStringList{"Wide"};
        QTest::newRow("the global namespace")
            << "class Polar : public DiagramWidget {};\nclass Sub : public ::Polar {};" << QStringList{"Sub"};
        QTest::newRow("a second base")
            << "class A : public QObject, public DiagramWidget {};\nclass B : public QWidget {};" << QStringList{"A"};
        QTest::newRow("an export macro") << "class TREVALO_EXPORT A : public ::DiagramWidget {};" << QStringList{"A"};
    }
    void diagramsAreFoundHoweverTheirBaseIsWritten()
    {
        QFETCH(QString, header);
        QFETCH(QStringList, leaves);
        QCOMPARE(DiagramLeaves({header}), leaves);
    }

    void everyDiagramHasItsRow_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QStringList>("rows");
        QStringList diagrams;
        for (const auto& diagram : Diagrams())
            diagrams.append(diagram.first);
        QStringList hosts;
        for (const Host& host : Hosts())
            hosts.append(host.name);
        QTest::newRow("diagrams") << "DiagramWidget" << diagrams;
        QTest::newRow("hosts") << "DiagramHostWidget" << hosts;
    }

    void everyDiagramHasItsRow()
    {
        QFETCH(QString, base);
        QFETCH(QStringList, rows);
        const QStringList sources = DiagramClassesInTheSources(base);
        QVERIFY2(!sources.isEmpty(), qPrintable(QStringLiteral("nothing derives from ") + base));
        for (const QString& name : sources)
            QVERIFY2(rows.contains(name),
                qPrintable(name + QStringLiteral(" derives from ") + base + QStringLiteral(": give it a row")));
    }

    void hostsPrintTheUnitsTheyShow_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < Hosts().size(); ++i)
            QTest::newRow(qPrintable(Hosts().at(i).name)) << i;
    }

    // A host that paints its own scales on screen (times, frequencies,
    // phases) states them for the base's print too, which otherwise writes
    // lengths at the grid's ticks.
    void hostsPrintTheUnitsTheyShow()
    {
        QFETCH(int, index);
        DiagramFixture fixture(Hosts().at(index).make);
        auto* host = qobject_cast<DiagramHostWidget*>(fixture.widget);
        QVERIFY2(host, "does not derive from DiagramHostWidget");
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.page));
        QTRY_VERIFY(Hosts().at(index).laidOut(host));
        // A host without a scale on screen (no source group to show) prints
        // none either.
        const QStringList shown = UnitsOf(TestSupport::TextsPaintedBy(host));
        TestSupport::PaintedTextsDetail::Device paper(host);
        {
            QPainter painter(&paper);
            host->render(&painter, QRectF(0, 0, 1200, 600));
        }
        QCOMPARE(UnitsOf(paper.m_engine.texts), shown);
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
