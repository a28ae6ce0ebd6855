#include "engine/text/SimpleBidi.h"

#include <algorithm>

#include <hb.h>

namespace engine {
namespace {

using C = BidiClass;

bool isMark(hb_unicode_general_category_t gc) {
    return gc == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           gc == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

bool isLetter(hb_unicode_general_category_t gc) {
    switch (gc) {
        case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
            return true;
        default:
            return false;
    }
}

// Strong direction a class lends to its neutral neighbours (numbers count as R).
C strongFor(C c) {
    return c == C::L ? C::L : C::R;
}

bool isNeutral(C c) {
    return c == C::WS || c == C::ON;
}

}  // namespace

BidiClass bidiClassOf(char32_t cp) {
    switch (cp) {
        case 0x200E:
            return C::L;  // left-to-right mark
        case 0x200F:
            return C::R;  // right-to-left mark
        case 0x061C:
            return C::AL;  // Arabic letter mark
        case 0x200C:
        case 0x200D:
            return C::NSM;  // joiners stay with their neighbour
        case '+':
        case '-':
        case 0x2212:
            return C::ES;
        case ',':
        case '.':
        case ':':
        case '/':
        case 0x00A0:
        case 0x060C:
            return C::CS;
        case '#':
        case '$':
        case '%':
        case 0x00B0:
        case 0x2030:
        case 0x066A:
            return C::ET;
        case '\t':
            return C::WS;
        default:
            break;
    }
    if ((cp >= '0' && cp <= '9') || (cp >= 0x06F0 && cp <= 0x06F9) ||
        (cp >= 0xFF10 && cp <= 0xFF19)) {
        return C::EN;
    }
    if ((cp >= 0x0660 && cp <= 0x0669) || cp == 0x066B || cp == 0x066C) return C::AN;

    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
    const hb_unicode_general_category_t gc = hb_unicode_general_category(uf, cp);
    if (isMark(gc)) return C::NSM;
    if (gc == HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR) return C::WS;
    if (gc == HB_UNICODE_GENERAL_CATEGORY_CURRENCY_SYMBOL) return C::ET;
    if (gc == HB_UNICODE_GENERAL_CATEGORY_FORMAT) return C::NSM;

    const hb_script_t script = hb_unicode_script(uf, cp);
    if (hb_script_get_horizontal_direction(script) == HB_DIRECTION_RTL) {
        const bool arabicLetter =
            script == HB_SCRIPT_ARABIC || script == HB_SCRIPT_SYRIAC || script == HB_SCRIPT_THAANA;
        return arabicLetter ? C::AL : C::R;
    }
    if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED ||
        script == HB_SCRIPT_UNKNOWN) {
        return isLetter(gc) ? C::L : C::ON;
    }
    return C::L;
}

BidiLine resolveBidiLevels(const std::u32string& line) {
    const std::size_t n = line.size();
    std::vector<C> orig(n);
    for (std::size_t i = 0; i < n; ++i) orig[i] = bidiClassOf(line[i]);
    std::vector<C> t = orig;

    BidiLine out;
    for (C c : t) {
        if (c == C::L) break;
        if (c == C::R || c == C::AL) {
            out.paragraphLevel = 1;
            break;
        }
    }
    const C sos = out.paragraphLevel ? C::R : C::L;

    // W1: marks take the class of what they sit on.
    C prev = sos;
    for (C& c : t) {
        if (c == C::NSM) c = prev;
        prev = c;
    }
    // W2 and W3: European digits after Arabic letters act as Arabic numbers.
    C lastStrong = sos;
    for (C& c : t) {
        if (c == C::L || c == C::R || c == C::AL)
            lastStrong = c;
        else if (c == C::EN && lastStrong == C::AL)
            c = C::AN;
    }
    for (C& c : t) {
        if (c == C::AL) c = C::R;
    }
    // W4: one separator between two numbers of a kind joins them ("1,000", "3.5").
    for (std::size_t i = 1; i + 1 < n; ++i) {
        if (t[i] == C::ES && t[i - 1] == C::EN && t[i + 1] == C::EN) t[i] = C::EN;
        if (t[i] == C::CS && t[i - 1] == t[i + 1] && (t[i - 1] == C::EN || t[i - 1] == C::AN)) {
            t[i] = t[i - 1];
        }
    }
    // W5: terminators next to European numbers belong to them ("50%").
    for (std::size_t i = 0; i < n;) {
        if (t[i] != C::ET) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < n && t[j] == C::ET) ++j;
        if ((i > 0 && t[i - 1] == C::EN) || (j < n && t[j] == C::EN)) {
            std::fill(t.begin() + i, t.begin() + j, C::EN);
        }
        i = j;
    }
    // W6: leftover separators and terminators are neutral.
    for (C& c : t) {
        if (c == C::ES || c == C::ET || c == C::CS) c = C::ON;
    }
    // W7: European numbers in left-to-right context are plain left-to-right.
    lastStrong = sos;
    for (C& c : t) {
        if (c == C::L || c == C::R)
            lastStrong = c;
        else if (c == C::EN && lastStrong == C::L)
            c = C::L;
    }
    // N1 and N2: neutrals between same-direction text take it, else the paragraph's.
    for (std::size_t i = 0; i < n;) {
        if (!isNeutral(t[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < n && isNeutral(t[j])) ++j;
        const C before = i > 0 ? strongFor(t[i - 1]) : sos;
        const C after = j < n ? strongFor(t[j]) : sos;
        const C resolved = before == after ? before : sos;
        std::fill(t.begin() + i, t.begin() + j, resolved);
        i = j;
    }
    // I1 and I2.
    out.levels.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        int level = out.paragraphLevel;
        if (level == 0) {
            if (t[i] == C::R)
                level = 1;
            else if (t[i] == C::AN || t[i] == C::EN)
                level = 2;
        } else if (t[i] != C::R) {
            level = 2;
        }
        out.levels[i] = static_cast<uint8_t>(level);
    }
    // L1: trailing white space goes back to the paragraph level.
    for (std::size_t i = n; i > 0 && orig[i - 1] == C::WS; --i) {
        out.levels[i - 1] = static_cast<uint8_t>(out.paragraphLevel);
    }
    return out;
}

std::vector<std::size_t> visualRunOrder(const std::vector<uint8_t>& levels) {
    std::vector<std::size_t> order(levels.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (levels.empty()) return order;
    const int maxLevel = *std::max_element(levels.begin(), levels.end());
    int minOdd = maxLevel + 1;
    for (uint8_t l : levels) {
        if (l % 2 == 1) minOdd = std::min<int>(minOdd, l);
    }
    // L2: from the highest level down to the lowest odd one, reverse every
    // stretch at that level or above.
    for (int level = maxLevel; level >= minOdd; --level) {
        for (std::size_t i = 0; i < order.size();) {
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < order.size() && levels[order[j]] >= level) ++j;
            std::reverse(order.begin() + i, order.begin() + j);
            i = j;
        }
    }
    return order;
}

}  // namespace engine
