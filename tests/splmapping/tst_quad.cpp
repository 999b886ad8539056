#include "Measuring/Data/MeasuringPoint.h"
#include "Measuring/Data/Quad.h"

#include <QBuffer>
#include <QDataStream>
#include <QDomDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

namespace
{
// A rectangle of width (x) by depth (y) metres at z = 0, levels 1 to 4.
Quad Rectangle(double width, double depth)
{
    return Quad(MeasurementData(Point(0, 0, 0), Complex(1, 0)), MeasurementData(Point(width, 0, 0), Complex(2, 0)),
        MeasurementData(Point(width, depth, 0), Complex(3, 0)), MeasurementData(Point(0, depth, 0), Complex(4, 0)));
}

QByteArray Streamed(const Quad& quad)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << quad;
    return bytes;
}
} // namespace

class TestQuad : public QObject
{
    Q_OBJECT

private slots:
    void estimateTiles_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("depth");
        QTest::addColumn<double>("resolution");
        QTest::addColumn<int>("tiles");
        QTest::newRow("10 m x 3 m at 1 m: 16 x 4") << 10.0 << 3.0 << 1.0 << 64;
        QTest::newRow("8 m x 2 m at 1 m: 8 x 2") << 8.0 << 2.0 << 1.0 << 16;
        QTest::newRow("20 m x 10 m at 4 m") << 20.0 << 10.0 << 4.0 << 32;
        QTest::newRow("20 m x 10 m at 0.5 m") << 20.0 << 10.0 << 0.5 << 2048;
        QTest::newRow("mid-lines no longer than the resolution") << 0.8 << 1.0 << 1.0 << 1;
        QTest::newRow("1 m and 1.5 m at 1 m: the exact length counts once") << 1.0 << 1.5 << 1.0 << 2;
        QTest::newRow("degenerate quad") << 0.0 << 0.0 << 1.0 << 1;
        QTest::newRow("zero resolution ends at once") << 10.0 << 3.0 << 0.0 << 1;
        QTest::newRow("negative resolution ends at once") << 10.0 << 3.0 << -1.0 << 1;
        QTest::newRow("NaN resolution ends at once") << 10.0 << 3.0 << qQNaN() << 1;
    }
    void estimateTiles()
    {
        QFETCH(double, width);
        QFETCH(double, depth);
        QFETCH(double, resolution);
        QFETCH(int, tiles);
        const Quad quad = Rectangle(width, depth);
        QCOMPARE(quad.lenghtX(), width);
        QCOMPARE(quad.lenghtY(), depth);
        QCOMPARE(quad.EstimateTiles(resolution), tiles);
    }

    void streamFormIsLittleEndianAndDecodesWithStruct()
    {
        const Quad quad = Rectangle(2.5, 1.25);
        const QByteArray bytes = Streamed(quad);
        QCOMPARE(bytes.size(), 165);

        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        QVERIFY2(!python.isEmpty(), "python3 is not installed (scripts/install-deps.sh installs it)");
        // The record layout as an independent reader sees it: one version
        // byte, then four corners of a version byte and five doubles.
        const QString script = QStringLiteral("import struct,sys\n"
                                              "d=sys.stdin.buffer.read()\n"
                                              "assert len(d)==165, len(d)\n"
                                              "v=struct.unpack_from('<b',d,0)[0]\n"
                                              "out=[str(v)]\n"
                                              "for i in range(4):\n"
                                              "    r=struct.unpack_from('<b5d',d,1+41*i)\n"
                                              "    out.append(' '.join(repr(x) for x in r))\n"
                                              "print(';'.join(out))\n");
        QProcess process;
        process.start(python, {QStringLiteral("-c"), script});
        QVERIFY(process.waitForStarted());
        process.write(bytes);
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(QString::fromLatin1(process.readAllStandardOutput()).trimmed(),
            QStringLiteral(
                "1;1 0.0 0.0 0.0 1.0 0.0;1 2.5 0.0 0.0 2.0 0.0;1 2.5 1.25 0.0 3.0 0.0;1 0.0 1.25 0.0 4.0 0.0"));
    }

    void streamRoundTripAndVersions()
    {
        const Quad written = Rectangle(3.0, 7.0);
        QByteArray bytes = Streamed(written);
        {
            Quad read;
            QDataStream stream(bytes);
            stream.setByteOrder(QDataStream::LittleEndian);
            stream >> read;
            QVERIFY(read == written);
        }
        {
            // A quad of another version: one byte consumed, quad unchanged.
            QByteArray other = bytes;
            other[0] = 2;
            Quad read = Rectangle(1.0, 1.0);
            QBuffer buffer(&other);
            buffer.open(QIODevice::ReadOnly);
            QDataStream stream(&buffer);
            stream.setByteOrder(QDataStream::LittleEndian);
            stream >> read;
            QVERIFY(read == Rectangle(1.0, 1.0));
            QCOMPARE(buffer.pos(), qint64(1));
        }
    }

    void domReadAndWrite()
    {
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("Quad"));
        document.appendChild(element);
        const Quad written = Rectangle(4.0, 2.0);
        QVERIFY(written.Write(element));
        QCOMPARE(element.elementsByTagName(QStringLiteral("Point")).size(), 4);
        Quad read;
        QVERIFY(read.Read(element));
        QVERIFY(read == written);

        // Three points: corners 0 to 2 read, corner 3 keeps its value.
        element.removeChild(element.lastChildElement(QStringLiteral("Point")));
        element.insertBefore(document.createElement(QStringLiteral("Other")), element.firstChild());
        Quad partial = Rectangle(9.0, 9.0);
        QVERIFY(!partial.Read(element));
        QVERIFY(partial.corner(2) == written.corner(2));
        QVERIFY(partial.corner(3) == Rectangle(9.0, 9.0).corner(3));
    }

    void measuringPointSignals()
    {
        MeasuringPoint point(QStringLiteral("A"), 1.0, 2.0, 3.0);
        QSignalSpy geometry(&point, &MeasuringPoint::GeometryChanged);
        QSignalSpy name(&point, &MeasuringPoint::NameChanged);
        Point& base = point;
        base.setX(1.0);
        QCOMPARE(geometry.count(), 1);
        point.setName(QStringLiteral("A"));
        QCOMPARE(name.count(), 0);
        point.setName(QStringLiteral("B"));
        QCOMPARE(name.count(), 1);
        const MeasuringPoint copy(point);
        QCOMPARE(copy.name(), QStringLiteral("B"));
        QCOMPARE(copy.z(), 3.0);
        QVERIFY(!copy.parent());
    }
};

QTEST_GUILESS_MAIN(TestQuad)
#include "tst_quad.moc"
