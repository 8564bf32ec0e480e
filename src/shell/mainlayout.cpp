#include "shell/mainlayout.h"

#include <QString>

namespace MainLayout {

Pattern PatternFromSetting(const QString &type)
{
    const QString trimmed = type.trimmed();
    if (trimmed.size() == 1 && trimmed[0] >= QLatin1Char('1') && trimmed[0] <= QLatin1Char('5'))
        return Pattern(trimmed[0].unicode() - '0');
    return Pattern::A;
}

bool HasTabStrip(Pattern pattern)
{
    return pattern == Pattern::D || pattern == Pattern::E || pattern == Pattern::F;
}

namespace {

// A small window can leave a pane less room than its size; it then shrinks to nothing
// rather than turning inside out.
int atLeastZero(int value)
{
    return value < 0 ? 0 : value;
}

// Places the panes one after the other; each step narrows the room the later ones see
// (L, B, R as in the pattern table).
class Placer
{
public:
    explicit Placer(const Input &in)
        : m_in(in),
          m_tabs(HasTabStrip(in.pattern) && in.tabShown),
          m_right(!HasTabStrip(in.pattern) && in.rightShown),
          m_L(0), m_B(in.clientHeight), m_R(in.clientWidth)
    {
    }

    int L() const { return m_L; }
    int B() const { return m_B; }
    int R() const { return m_R; }
    int W() const { return m_in.clientWidth; }
    int H() const { return m_in.clientHeight; }
    int T() const { return m_in.top; }
    int tabHeight() const { return m_tabs ? m_in.tabHeight : 0; }

    void left(int top, int bottom)
    {
        if (!m_in.leftShown)
            return;
        const int height = atLeastZero(bottom - top);
        m_out.left = {QRect(0, top, m_in.leftWidth, height), true};
        m_out.leftBar = {QRect(m_in.leftWidth, top, m_in.bar, height), true};
        m_L = m_in.leftWidth + m_in.bar;
    }

    void bottom(int x0, int x1)
    {
        if (!m_in.bottomShown)
            return;
        const int top = H() - m_in.bottomHeight;
        const int width = atLeastZero(x1 - x0);
        m_out.bottom = {QRect(x0, top, width, m_in.bottomHeight), true};
        m_out.bottomBar = {QRect(x0, top - m_in.bar, width, m_in.bar), true};
        m_B = top - m_in.bar;
    }

    void right(int bottom)
    {
        if (!m_right)
            return;
        const int left = W() - m_in.rightWidth;
        const int height = atLeastZero(bottom - T());
        m_out.right = {QRect(left, T(), m_in.rightWidth, height), true};
        m_out.rightBar = {QRect(left - m_in.bar, T(), m_in.bar, height), true};
        m_R = left - m_in.bar;
    }

    void tabs(int left, int width)
    {
        if (!m_tabs)
            return;
        m_out.tabStrip = {QRect(left, T(), atLeastZero(width), m_in.tabHeight), true};
        const QPoint closeAt(W() - m_in.tabClose.width() - m_in.tabCloseInset.x(), T() + m_in.tabCloseInset.y());
        m_out.tabClose = {QRect(closeAt, m_in.tabClose), true};
    }

    Output finish()
    {
        const int centreTop = T() + tabHeight();
        const int statusTop = m_B - m_in.statusHeight;
        const int width = atLeastZero(m_R - m_L);
        m_out.status = {QRect(m_L, statusTop, width, m_in.statusHeight), true};
        m_out.centre = {QRect(m_L, centreTop, width, atLeastZero(statusTop - centreTop)), true};
        return m_out;
    }

private:
    const Input &m_in;
    const bool m_tabs;
    const bool m_right;
    int m_L, m_B, m_R;
    Output m_out;
};

} // namespace

bool LeftPaneCloses(const PaneSettings &settings)
{
    return settings.left && settings.leftPage.trimmed() == QLatin1String("0");
}

Output Arrange(const Input &input)
{
    Placer p(input);
    switch (input.pattern) {
    case Pattern::A:
        p.left(p.T(), p.H());
        p.bottom(p.L(), p.W());
        p.right(p.B());
        break;
    case Pattern::B:
        p.bottom(0, p.W());
        p.left(p.T(), p.B());
        p.right(p.B());
        break;
    case Pattern::C:
        p.right(p.H());
        p.bottom(0, p.R());
        p.left(p.T(), p.B());
        break;
    case Pattern::D:
        p.tabs(0, p.W());
        p.left(p.T() + p.tabHeight(), p.H());
        p.bottom(p.L(), p.W());
        break;
    case Pattern::E:
        p.left(p.T(), p.H());
        p.bottom(p.L(), p.W());
        p.tabs(p.L(), p.R() - p.L());
        break;
    case Pattern::F:
        p.bottom(0, p.W());
        p.left(p.T(), p.B());
        p.tabs(p.L(), p.R() - p.L());
        break;
    }
    return p.finish();
}

} // namespace MainLayout
