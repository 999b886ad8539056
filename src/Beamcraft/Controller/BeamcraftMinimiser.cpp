/*
 * Minimises a cost function with a quasi-Newton loop and supplies two costs with analytic
 * gradients, one for a chain of peaking sections and one for complex weights. DfpMin picks a
 * direction, LineSearch finds an acceptable step along it using costs alone, and DfpMin then asks
 * for the gradient at the new point to update its inverse Hessian estimate. Both costs follow the
 * CostPart flags and take extra data, which a caller has to bind to obtain a CostFunction. No
 * state outlives a call.
 */
#include "Beamcraft/Controller/BeamcraftMinimiser.h"

#include <algorithm>
#include <cmath>

namespace Beamcraft
{

namespace
{

constexpr double Ln10 = 2.302585092994046;
constexpr double DbPerNeper = 8.685889638065035;
constexpr double MachineEpsilon = 2.220446049250313e-16;
constexpr int MaxIterations = 200;
constexpr double StepTolerance = 1.0e-4;
constexpr double SufficientDecrease = 1.0e-4;

double Dot(const QVector<double>& a, const QVector<double>& b)
{
    double sum = 0.0;
    for (int i = 0; i < a.size(); ++i)
        sum += a.at(i) * b.at(i);
    return sum;
}

} // namespace

void LineSearch(const QVector<double>& xold, double fold, const QVector<double>& g, QVector<double>& p,
    QVector<double>& x, double& f, double stpmax, bool& check, const CostFunction& func)
{
    check = false;
    const int n = xold.size();
    const double length = std::sqrt(Dot(p, p));
    // The cap rescales the caller's p in place and keeps its direction. It must precede the slope,
    // which has to belong to the step really tried.
    if (length > stpmax)
        for (double& value : p)
            value *= stpmax / length;
    // The slope is the rate of change of the cost per unit of alam, and is negative for a descent
    // direction.
    const double slope = Dot(g, p);
    double test = 0.0;
    for (int i = 0; i < n; ++i)
        test = std::max(test, std::abs(p.at(i)) / std::max(std::abs(xold.at(i)), 1.0));
    // Below this factor no component moves by more than 1e-4 relative to max(|xold|, 1). For xold
    // = (0.5, 100) and p = (2, 50) the ratios are 2 and 0.5, so alamin is 5e-5. A zero p gives
    // infinity, which ends the search at its first trial.
    const double alamin = SufficientDecrease / test;
    double alam = 1.0;
    double alam2 = 0.0;
    double f2 = 0.0;
    x.resize(n);
    for (;;)
    {
        for (int i = 0; i < n; ++i)
            x[i] = xold.at(i) + alam * p.at(i);
        (void)func(x, CostValue, f); // the gradient is not asked for here
        if (alam < alamin)
        {
            x = xold;
            check = true;
            return;
        }
        // The cost must fall by at least a small share of what the slope predicts. With fold = 10,
        // slope = -4 and alam = 1, f has to be 9.9996 or less.
        if (f <= fold + SufficientDecrease * alam * slope)
            return;
        double tmplam = 0.0;
        if (alam == 1.0)
        {
            // Minimum of the parabola through fold with the known slope and the full-step cost.
            // With fold = 10, slope = -4 and f = 12 it is 4 / 12 = 0.333.
            tmplam = -slope / (2.0 * (f - fold - slope));
        }
        else
        {
            // From the second trial on, two rejected steps are known. Subtracting the linear part
            // from each leaves two equations for a and b in a alam^3 + b alam^2 + slope alam +
            // fold, whose minimum is the next step.
            const double rhs1 = f - fold - alam * slope;
            const double rhs2 = f2 - fold - alam2 * slope;
            const double a = (rhs1 / (alam * alam) - rhs2 / (alam2 * alam2)) / (alam - alam2);
            const double b = (-alam2 * rhs1 / (alam * alam) + alam * rhs2 / (alam2 * alam2)) / (alam - alam2);
            if (a == 0.0)
            {
                // Without a cubic term the model is a parabola again, and the general root would
                // divide by zero.
                tmplam = -slope / (2.0 * b);
            }
            else
            {
                const double disc = b * b - 3.0 * a * slope;
                // The cubic has no stationary point, so the step is simply halved.
                if (disc < 0.0)
                    tmplam = 0.5 * alam;
                else if (b <= 0.0)
                    tmplam = (-b + std::sqrt(disc)) / (3.0 * a);
                else
                    tmplam = -slope / (b + std::sqrt(disc));
            }
            // This upper limit and the tenth below keep the next step between 0.1 and 0.5 of the
            // last one, so the search neither stalls nor collapses.
            tmplam = std::min(tmplam, 0.5 * alam);
        }
        alam2 = alam;
        f2 = f;
        // A cost that is not a number gives no model; a tenth then keeps
        // the loop finite.
        alam = std::isfinite(tmplam) && tmplam > 0.1 * alam ? tmplam : 0.1 * alam;
    }
}

void DfpMin(QVector<double>& p, const CostFunction& func, double gtol, const std::function<bool()>& stop)
{
    const int n = p.size();
    double fp = 0.0;
    QVector<double> g = func(p, CostValue | CostGradient, fp);
    // Starting from the identity makes the first direction plain steepest descent.
    QVector<QVector<double>> hessin(n, QVector<double>(n, 0.0));
    for (int i = 0; i < n; ++i)
        hessin[i][i] = 1.0;
    QVector<double> xi(n);
    for (int i = 0; i < n; ++i)
        xi[i] = -g.value(i);
    // The step limit is fixed from the starting point: p = (3, 4) has length 5 and n = 2, so it is
    // 500. The floor of n lets a start at zero move.
    const double stpmax = 100.0 * std::max(std::sqrt(Dot(p, p)), double(n));
    QVector<double> pnew(n);
    QVector<double> dg(n);
    QVector<double> hdg(n);
    const auto stopped = [&stop]() { return stop && stop(); };
    for (int its = 0; its < MaxIterations; ++its)
    {
        double fret = 0.0;
        bool check = false;
        LineSearch(p, fp, g, xi, pnew, fret, stpmax, check, func);
        fp = fret;
        for (int i = 0; i < n; ++i)
        {
            // xi changes meaning here, from the proposed direction to the step really taken, which
            // the update below needs. It has to be computed before p is overwritten.
            xi[i] = pnew.at(i) - p.at(i);
            p[i] = pnew.at(i);
        }
        double test = 0.0;
        for (int i = 0; i < n; ++i)
            test = std::max(test, std::abs(xi.at(i)) / std::max(std::abs(p.at(i)), 1.0));
        // A failed line search returns xold, so xi is zero and the loop ends here too.
        if (test < StepTolerance || stopped())
            return;
        // The old gradient must be saved before the new one replaces it, because the update uses
        // their difference.
        dg = g;
        g = func(p, CostGradient, fp);
        test = 0.0;
        const double den = std::max(fret, 1.0);
        // Each gradient entry is scaled by its variable and by the cost, making gtol a relative
        // tolerance. The floors of 1 keep the test meaningful near zero.
        for (int i = 0; i < n; ++i)
            test = std::max(test, std::abs(g.value(i)) * std::max(std::abs(p.at(i)), 1.0) / den);
        if (test < gtol || stopped())
            return;
        for (int i = 0; i < n; ++i)
            dg[i] = g.value(i) - dg.at(i);
        for (int i = 0; i < n; ++i)
            hdg[i] = Dot(hessin.at(i), dg);
        double fac = Dot(dg, xi);
        const double fae = Dot(dg, hdg);
        const double sumdg = Dot(dg, dg);
        const double sumxi = Dot(xi, xi);
        // The update is made only when step and gradient change agree clearly enough in sign,
        // which keeps the matrix positive definite and the next direction downhill. It also rules
        // out dividing by zero when the gradient did not change.
        if (fac > std::sqrt(MachineEpsilon * sumdg * sumxi))
        {
            fac = 1.0 / fac;
            const double fad = 1.0 / fae;
            QVector<double> u(n);
            for (int i = 0; i < n; ++i)
                u[i] = fac * xi.at(i) - fad * hdg.at(i);
            for (int i = 0; i < n; ++i)
                for (int j = i; j < n; ++j)
                {
                    // The term in u is what makes this BFGS instead of plain DFP. Only the upper
                    // triangle is computed, and mirroring it keeps the matrix exactly symmetric.
                    hessin[i][j] += fac * xi.at(i) * xi.at(j) - fad * hdg.at(i) * hdg.at(j) + fae * u.at(i) * u.at(j);
                    hessin[j][i] = hessin.at(i).at(j);
                }
        }
        for (int i = 0; i < n; ++i)
            xi[i] = -Dot(hessin.at(i), g);
    }
}

double PeqChainLevel(const QVector<double>& x, double f)
{
    const int m = x.size() / 3;
    double level = 0.0;
    for (int i = 0; i < m; ++i)
    {
        const double gain = x.at(i);
        const double q = x.at(m + i);
        const double fc = x.at(2 * m + i);
        // At f = fc, t is zero and the stage equals |gain|; far from fc, t dominates and the stage
        // tends to 0 dB. With 6 dB, a is 3.98, so t = 1 leaves about 3.96 dB. Using |gain| and
        // flipping the sign afterwards makes a cut the exact mirror of a boost.
        const double a = std::pow(10.0, std::abs(gain) / 10.0);
        const double r = f / fc - fc / f;
        const double t = (q * r) * (q * r);
        const double stage = 10.0 * std::log10((a + t) / (t + 1.0));
        level += gain < 0.0 ? -stage : stage;
    }
    return level;
}

QVector<double> PeqFitCost(
    const QVector<double>& x, const QVector<double>& data, const QVector<double>& f, int parts, double& value)
{
    const int n = x.size();
    const int m = n / 3;
    const int k = std::min(data.size(), f.size());
    QVector<double> gradient(n >= 3 ? 3 * m : 0, 0.0);
    if (k == 0)
    {
        if (parts & CostValue)
            value = 0.0;
        return gradient;
    }
    const double f0 = f.first();
    const double fmax = f.at(k - 1);
    QVector<double> a(m);
    QVector<double> b(m);
    QVector<double> amp(m);
    for (int i = 0; i < m; ++i)
    {
        a[i] = x.at(m + i) - 1.0;
        b[i] = x.at(2 * m + i) - f0;
        // The gradient divides by |a| and |b|, so an exact zero is nudged away.
        if (a[i] == 0.0)
            a[i] = 1e-6;
        if (b[i] == 0.0)
            b[i] = 1e-6;
        amp[i] = std::pow(10.0, std::abs(x.at(i)) / 10.0);
    }
    QVector<double> e(k);
    for (int j = 0; j < k; ++j)
    {
        double h = 1.0;
        for (int i = 0; i < m; ++i)
        {
            const double fc = x.at(2 * m + i);
            const double r = f.at(j) / fc - fc / f.at(j);
            const double t = (x.at(m + i) * r) * (x.at(m + i) * r);
            double mag = std::sqrt((amp.at(i) + t) / (t + 1.0));
            if (x.at(i) < 0.0)
                mag = 1.0 / mag;
            h *= mag;
        }
        // The residuals are computed whichever part is asked for, as cost and gradient both need
        // them. Multiplying magnitudes first takes one logarithm per frequency and gives the same
        // level as PeqChainLevel.
        e[j] = data.at(j) - DbPerNeper * std::log(h);
    }
    if (parts & CostValue)
    {
        double cost = 0.0;
        for (int i = 0; i < m; ++i)
        {
            const double gain = x.at(i) / 6.0;
            // The difference is zero for a >= 0 and 2a below, so it penalises only a Q under 1: Q
            // = 0.5 gives -1 and costs 10. fb does the same for a centre frequency below f0.
            const double qa = a.at(i) - std::abs(a.at(i));
            const double fb = b.at(i) - std::abs(b.at(i));
            // The high even powers are nearly flat inside the range and steep outside: a gain of 6
            // dB costs 1 and 12 dB costs 64.
            cost += std::pow(gain, 6.0) + 10.0 * (std::pow(a.at(i) / 10.0, 12.0) + qa * qa)
                + std::pow(b.at(i) / fmax, 12.0) + fb * fb;
        }
        for (double residual : e)
            cost += residual * residual;
        // A finite, huge value still compares normally, so a line search from an ordinary cost
        // rejects the point and shortens the step.
        value = std::isfinite(cost) ? cost : 1e20;
    }
    if (!(parts & CostGradient))
        return gradient;
    for (int i = 0; i < m; ++i)
    {
        const double gain = x.at(i);
        const double q = x.at(m + i);
        const double fc = x.at(2 * m + i);
        const double ai = a.at(i);
        const double bi = b.at(i);
        const double qa = ai - std::abs(ai);
        const double fb = bi - std::abs(bi);
        const double gG = std::pow(gain, 5.0) / 7776.0;
        // The last term is the derivative of the one-sided penalty: for a < 0, qa * qa is 4a^2,
        // and -2 * 4a^2 / |a| equals 8a.
        const double gQ = 10.0 * (1.2e-11 * std::pow(ai, 11.0) - 2.0 * qa * qa / std::abs(ai));
        const double gF = 12.0 * std::pow(bi, 11.0) / std::pow(fmax, 12.0) - 2.0 * fb * fb / std::abs(bi);
        const double sign = gain >= 0.0 ? 1.0 : -1.0;
        const double A = amp.at(i);
        double sG = 0.0;
        double sQ = 0.0;
        double sF = 0.0;
        for (int j = 0; j < k; ++j)
        {
            const double fk = f.at(j);
            const double r = fk / fc - fc / fk;
            const double t = (q * r) * (q * r);
            const double u = A + t;
            const double d = 1.0 + t;
            const double z = sign > 0.0 ? u / d : d / u;
            const double w = gain < 0.0 ? u * u : d * d;
            // z * w equals u * d for boost and cut alike, so c is sign / (2 u d), the factor
            // shared by all three derivatives.
            const double c = sign / (2.0 * z * w);
            sG += e.at(j) * d * c;
            // At zero gain A is 1, so the data exert no pull on Q or centre frequency and only
            // their penalties act.
            sQ += e.at(j) * r * r * (1.0 - A) * c;
            sF += e.at(j) * ((fc * fc * fc * fc - fk * fk * fk * fk) / (fk * fk * fc * fc * fc)) * (1.0 - A) * c;
        }
        gradient[i] = gG - (40.0 / Ln10) * sign * (Ln10 * A / 10.0) * sG;
        gradient[m + i] = gQ - (80.0 / Ln10) * q * sQ;
        gradient[2 * m + i] = gF - (80.0 / Ln10) * q * q * sF;
    }
    return gradient;
}

QVector<double> WeightObjective(const QVector<double>& x, const WeightObjectiveInputs& inputs, int parts, double& value,
    WeightObjectiveTerms* terms)
{
    QVector<double> gradient(x.size(), 0.0);
    const QVector<QVector<Complex>>& h = *inputs.transfer;
    const QVector<int>& types = *inputs.pointTypes;
    const QVector<double>& targets = *inputs.targets;
    const QVector<double>& previous = inputs.previous;
    const int n = previous.size() / 2;
    const int points = types.size();
    const double c0 = inputs.constants.value(0);
    const double c1 = inputs.constants.value(1);
    const double c4 = inputs.constants.value(4);
    const double c5 = inputs.constants.value(5);

    QVector<Complex> w(n);
    double change = 0.0;
    double power = 0.0;
    double s20 = 0.0;
    for (int i = 0; i < n; ++i)
    {
        w[i] = Complex(x.value(2 * i), x.value(2 * i + 1));
        const Complex v(previous.at(2 * i), previous.at(2 * i + 1));
        change += (w.at(i) - v).abs2();
        const double p2 = w.at(i).abs2();
        power += p2;
        s20 += std::pow(p2, 10.0);
    }
    const double m = power / double(n);
    const double s20p = std::pow(s20, 0.1);
    const double s20m = std::pow(s20, -0.9);

    QVector<Complex> field(points);
    QVector<double> q(points);
    QVector<double> level(points);
    QVector<double> t(points);
    double sumA = 0.0;
    double sumB = 0.0;
    double sumL = 0.0;
    int listening = 0;
    for (int j = 0; j < points; ++j)
    {
        const bool audience = types.at(j) == 0;
        Complex sum;
        for (int i = 0; i < n; ++i)
        {
            const Complex hij = h.at(i).at(j);
            sum += hij * w.at(i);
            // sumA covers type 0 points alone, while sumB below collects the energy at all points,
            // so energy sent elsewhere lowers the benefit counted by the efficiency term.
            if (audience)
                sumA += hij.abs2();
        }
        field[j] = sum;
        q[j] = sum.abs2();
        level[j] = std::log(q.at(j));
        sumB += q.at(j);
        if (audience)
        {
            sumL += level.at(j);
            ++listening;
        }
        double target = 0.0;
        switch (types.at(j))
        {
        case 0:
            target = targets.at(j);
            break;
        case 1:
            target = targets.at(j) + inputs.reflectingOffset;
            break;
        case 2:
            target = targets.at(j) + inputs.levelAvoidanceOffset;
            break;
        default:
            break;
        }
        // Levels are natural logs of squared magnitude, so the dB target is converted to match: 10
        // dB becomes 2.303.
        t[j] = target * Ln10 / 10.0;
    }
    // At least one point of type 0 is required, since the means divide by their count.
    const double meanLevel = sumL / double(listening);
    const double meanA = sumA / (double(listening) * double(n));
    QVector<double> e(points);
    // Levels are compared with the listening mean, so scaling all weights together leaves e
    // unchanged. A target of -10 dB asks for a level 2.303 below that mean.
    for (int j = 0; j < points; ++j)
        e[j] = meanLevel - level.at(j) + t.at(j);

    if (parts & CostValue)
    {
        WeightObjectiveTerms local;
        local.efficiency = meanA * double(listening) / sumB;
        for (double residual : e)
            local.shape += residual * residual;
        local.shape /= double(listening);
        local.peak = 0.01 * s20p / m;
        local.smoothness = change / (m * double(n));
        // Zero at mean power 1 and growing both ways, 1 at a power of 10 or 0.1; this fixes the
        // overall scale that the shape term ignores.
        local.level = std::log10(m) * std::log10(m);
        value = local.efficiency * c0 + local.shape * c1 + local.peak * c4 + local.smoothness * c5 + local.level;
        if (terms)
            *terms = local;
    }
    if (!(parts & CostGradient))
        return gradient;

    const double ln10Squared = 5.301898110478399;
    for (int i = 0; i < n; ++i)
    {
        for (int part = 0; part < 2; ++part)
        {
            const int k = 2 * i + part;
            double sumDq = 0.0;
            double dMean = 0.0;
            QVector<double> dq(points);
            for (int j = 0; j < points; ++j)
            {
                const Complex hij = h.at(i).at(j);
                const double a = hij.real();
                const double b = hij.imag();
                const double c = field.at(j).real();
                const double d = field.at(j).imag();
                // Derivative of |field|^2 by the real, then the imaginary part of one weight. For
                // h = 1 + 2i and field 3 + 4i these are 22 and -4.
                dq[j] = part == 0 ? 2.0 * (a * c + b * d) : 2.0 * (a * d - b * c);
                sumDq += dq.at(j);
                if (types.at(j) == 0)
                    dMean += dq.at(j) / q.at(j);
            }
            dMean /= double(listening);
            const double wPart = part == 0 ? w.at(i).real() : w.at(i).imag();
            const double vPart = previous.at(k);
            const double dm = 2.0 * wPart / double(n);
            const double gE = -(meanA * double(listening) / (sumB * sumB)) * sumDq;
            double gS = 0.0;
            // Moving one weight shifts the listening mean as well as each level, so both changes
            // enter every residual's derivative.
            for (int j = 0; j < points; ++j)
                gS += e.at(j) * (dMean - dq.at(j) / q.at(j));
            gS *= 2.0 / double(listening);
            // The outer 0.1 and inner 10 from the chain rule cancel, so neither factor appears.
            const double dS20p = std::pow(w.at(i).abs2(), 9.0) * 2.0 * wPart * s20m;
            const double gQ = 0.01 * (dS20p * m - dm * s20p) / (m * m);
            // m depends on the weight too, so the quotient rule adds the term in dm.
            const double gC = (2.0 * (wPart - vPart) - dm * change / m) / (double(n) * m);
            const double gR = 2.0 * dm * std::log(m) / (m * ln10Squared);
            gradient[k] = gE * c0 + gS * c1 + gQ * c4 + gC * c5 + gR;
        }
    }
    return gradient;
}

} // namespace Beamcraft
