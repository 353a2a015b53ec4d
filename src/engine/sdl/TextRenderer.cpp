/*
 * Turns a UTF-8 string into laid-out lines and then into one ARGB picture. Layout parses the
 * styling, splits the text into paragraphs, resolves direction, gives each character a font,
 * breaks lines and records runs in screen order; Render calls Layout and draws those runs onto a
 * clear canvas. Text, styles, roles and bidi levels are parallel arrays indexed by character, so
 * whatever changes one must change the others. Measuring and drawing both set the font up through
 * Prepare, which keeps the drawn runs in step with the measured widths.
 */
#include "engine/sdl/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/platform/Utf8.h"

namespace engine::sdl {

void SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

// Whole blocks are tested, so digits and punctuation inside them, such as U+06F0, count as script
// too and take the Persian face as letters do.
bool IsArabicScript(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// Colour enters the key only for rich text, where it may be painted into the pixels; the key
// relies on plain text being drawn white. Line spacing counts in hundredths, so 1.25 is stored as
// 125.
std::string TextStyle::Key() const {
    std::string k;
    k.reserve(48);
    k += std::to_string(pixelSize);
    k += bold ? 'B' : 'r';
    k += rightToLeft ? 'R' : 'L';
    k += richText ? 'x' : 'p';
    k += static_cast<char>('0' + static_cast<int>(align));
    k += static_cast<char>('0' + static_cast<int>(persianFace));
    k += '|';
    k += std::to_string(wrapWidth);
    k += '|';
    k += std::to_string(static_cast<int>(std::lround(lineSpacing * 100)));
    if (richText) {
        char c[12];
        SDL_snprintf(c, sizeof c, "|%02x%02x%02x%02x", color.r, color.g, color.b, color.a);
        k += c;
    }
    return k;
}

namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }
// A zero-width space allows a break without being seen. The no-break space is in neither list, so
// it holds its words together.
bool IsBreakAfter(char32_t c) { return IsSpace(c) || c == 0x200B; }
bool IsIgnorable(char32_t c) { return c == 0x200C || c == 0x200D || c == 0x200E || c == 0x200F || c == 0xFEFF; }

const char* ScriptOf(FontRole role) { return role == FontRole::Latin ? "Latn" : "Arab"; }

// Direction and script stay set on the font object, so they are set anew before each measuring or
// drawing; a run shaped with the settings of an earlier one would come out wrong.
void Prepare(TTF_Font* font, FontRole role, bool rtl) {
    TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, ScriptOf(role));
}

// Straight-alpha "over" of an ARGB8888 surface onto another.
void Composite(SDL_Surface* dst, SDL_Surface* src, int dx, int dy) {
    SDL_LockSurface(dst);
    SDL_LockSurface(src);
    for (int y = 0; y < src->h; ++y) {
        const int ty = dy + y;
        if (ty < 0 || ty >= dst->h) continue;
        const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            const int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            const Uint32 sp = s[x];
            const Uint32 sa = sp >> 24;
            if (sa == 0) continue;
            const Uint32 dp = d[tx];
            const Uint32 da = dp >> 24;
            if (sa == 255 || da == 0) {
                d[tx] = sp;
                continue;
            }
            // Half-covered white (sa = 128) over opaque black: oa = 32640 + 32385 = 65025, so the
            // alpha is 255 and each channel 255 * 128 * 255 / 65025 = 128. oa is above zero
            // because sa is, and the largest sum, 255 * 65025, fits in 32 bits.
            const Uint32 oa = sa * 255 + da * (255 - sa);  // scaled by 255
            auto mix = [&](int shift) {
                const Uint32 sc = (sp >> shift) & 0xFF, dc = (dp >> shift) & 0xFF;
                return ((sc * sa * 255 + dc * da * (255 - sa)) / oa) & 0xFF;
            };
            d[tx] = ((oa / 255) << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
        }
    }
    SDL_UnlockSurface(src);
    SDL_UnlockSurface(dst);
}

// Null when SDL cannot make the surface; otherwise every pixel starts clear, which Composite sees
// as da == 0 and simply overwrites.
SDL_Surface* NewSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

}  // namespace

// Two passes: letters pick their font by script first, then everything else follows its
// neighbours. The second pass goes left to right and reads roles[i - 1], which is settled by then,
// so a row of spaces and digits inherits one font step by step.
std::vector<FontRole> TextRenderer::AssignFonts(std::u32string_view text, FontRole persian) {
    const std::size_t n = text.size();
    std::vector<FontRole> roles(n, FontRole::Latin);
    std::vector<bool> strong(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = text[i];
        if (IsArabicScript(c)) {
            roles[i] = fonts_.Covers(persian, c) ? persian : FontRole::Latin;
            strong[i] = true;
        } else {
            const FriBidiCharType t = fribidi_get_bidi_type(c);
            if (FRIBIDI_IS_LETTER(t) || FRIBIDI_IS_STRONG(t)) {
                roles[i] = FontRole::Latin;
                strong[i] = true;
            }
        }
    }
    // Neutrals (spaces, digits, punctuation, joiners) stay in the font of what they
    // follow when it has them, so a word and its punctuation shape together.
    for (std::size_t i = 0; i < n; ++i) {
        if (strong[i]) continue;
        const char32_t c = text[i];
        std::optional<FontRole> prev, next;
        if (i > 0) prev = roles[i - 1];
        for (std::size_t k = i + 1; k < n; ++k)
            if (strong[k]) {
                next = roles[k];
                break;
            }
        if (prev && fonts_.Covers(*prev, c))
            roles[i] = *prev;
        else if (next && fonts_.Covers(*next, c))
            roles[i] = *next;
        else if (fonts_.Covers(persian, c) && !fonts_.Covers(FontRole::Latin, c))
            roles[i] = persian;
        else
            roles[i] = fonts_.Covers(FontRole::Latin, c) || !fonts_.Covers(persian, c) ? FontRole::Latin : persian;
        // Joiners carry no glyph of their own: keep them with the letters around them.
        if (IsIgnorable(c) && prev) roles[i] = *prev;
    }
    return roles;
}

int TextRenderer::ShapeWidth(FontRole role, bool bold, int pixelSize, bool rtl, std::u32string_view text) {
    if (text.empty()) return 0;
    TTF_Font* font = fonts_.Get(role, bold, pixelSize);
    Prepare(font, role, rtl);
    const std::string utf8 = engine::utf8::Encode(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Adds up stretches that share font, weight and direction. Each stretch is measured whole, because
// joined Arabic letters are not as wide as the same letters shaped one by one. Only the parity of
// a level matters: odd is right to left.
int TextRenderer::MeasureRange(const BidiParagraph& p, const std::vector<FontRole>& roles,
                               const std::vector<CharStyle>& styles, std::size_t s, std::size_t e, int pixelSize) {
    int width = 0;
    std::size_t i = s;
    while (i < e) {
        std::size_t j = i + 1;
        while (j < e && roles[j] == roles[i] && styles[j].bold == styles[i].bold &&
               (p.levels[j] & 1) == (p.levels[i] & 1))
            ++j;
        width += ShapeWidth(roles[i], styles[i].bold, pixelSize, (p.levels[i] & 1) != 0,
                            std::u32string_view(p.text).substr(i, j - i));
        i = j;
    }
    return width;
}

TextLayout TextRenderer::Layout(std::string_view utf8, const TextStyle& style) {
    TextLayout out;
    StyledText styled = ParseRichText(engine::utf8::Decode(utf8), style.richText, style.bold);
    out.anyColor = styled.anyColor;

    // Paragraphs end at line feeds; a CR before the LF is dropped.
    std::size_t begin = 0;
    // Runs one step past the end so that the last paragraph is closed without a line feed. Empty
    // text thus gives one empty paragraph, and a text ending in a line feed gets an empty last
    // one.
    for (std::size_t i = 0; i <= styled.text.size(); ++i) {
        if (i < styled.text.size() && styled.text[i] != U'\n') continue;
        std::size_t end = i;
        if (end > begin && styled.text[end - 1] == U'\r') --end;
        std::u32string text = styled.text.substr(begin, end - begin);
        out.styles.emplace_back(styled.styles.begin() + begin, styled.styles.begin() + end);
        out.paragraphs.push_back(ResolveParagraph(std::move(text), style.rightToLeft ? 1 : -1));
        out.roles.push_back(AssignFonts(out.paragraphs.back().text, style.persianFace));
        begin = i + 1;
    }

    const int px = std::max(1, style.pixelSize);
    TTF_Font* persian = fonts_.Get(style.persianFace, style.bold, px);
    TTF_Font* latin = fonts_.Get(FontRole::Latin, style.bold, px);
    // The larger ascent and descent of the two faces give all lines one box, whichever font they
    // use. TTF_FontDescent is negative below the baseline, hence the sign change.
    const int ascent = std::max(TTF_FontAscent(persian), TTF_FontAscent(latin));
    const int descent = std::max(-TTF_FontDescent(persian), -TTF_FontDescent(latin));
    const int lineHeight = ascent + descent;
    // The Arabic faces have very tall line boxes; lines of a paragraph sit closer.
    const int advance = std::max(1, static_cast<int>(std::lround(px * 1.45f * style.lineSpacing)));

    for (std::size_t pi = 0; pi < out.paragraphs.size(); ++pi) {
        const BidiParagraph& p = out.paragraphs[pi];
        const auto& roles = out.roles[pi];
        const auto& styles = out.styles[pi];
        const std::size_t n = p.text.size();

        // Pieces: a word with the spaces after it; lines break only between pieces
        // (or inside a word that alone is wider than the box).
        struct Piece {
            // The word is [s, contentEnd) and its spaces [contentEnd, e). Widths are kept with and
            // without the spaces because those at a line's end may hang over the box.
            std::size_t s, e, contentEnd;
            int width, contentWidth;
        };
        std::vector<Piece> pieces;
        std::size_t i = 0;
        while (i < n) {
            std::size_t j = i;
            while (j < n && !IsBreakAfter(p.text[j])) ++j;
            std::size_t contentEnd = j;
            while (j < n && IsBreakAfter(p.text[j])) ++j;
            Piece piece{i, j, contentEnd, 0, 0};
            piece.contentWidth = MeasureRange(p, roles, styles, i, contentEnd, px);
            piece.width = piece.contentWidth + MeasureRange(p, roles, styles, contentEnd, j, px);
            pieces.push_back(piece);
            i = j;
        }

        std::vector<std::pair<std::size_t, std::size_t>> ranges;
        // An empty paragraph still gets one line, so blank lines keep their height.
        if (pieces.empty()) ranges.emplace_back(0, 0);
        std::size_t lineStart = 0;
        int lineWidth = 0;
        bool lineEmpty = true;
        bool wordCut = false;
        std::vector<std::size_t> lineFirstPiece{0};
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const Piece& piece = pieces[k];
            // Only the word has to fit, not its spaces: with a box of 100 and 70 used, a word of
            // 30 plus a space of 8 stays on the line.
            if (style.wrapWidth > 0 && !lineEmpty && lineWidth + piece.contentWidth > style.wrapWidth) {
                ranges.emplace_back(lineStart, piece.s);
                lineStart = piece.s;
                lineWidth = 0;
                lineEmpty = true;
                lineFirstPiece.push_back(k);
            }
            if (style.wrapWidth > 0 && lineEmpty && piece.contentWidth > style.wrapWidth) {
                // A single word wider than the box: cut it where it stops fitting.
                std::size_t cut = piece.s;
                while (cut < piece.contentEnd) {
                    // Takes at least one character, so the loop moves on even when the box is
                    // narrower than a single letter.
                    std::size_t c = cut + 1;
                    while (c < piece.contentEnd && MeasureRange(p, roles, styles, cut, c + 1, px) <= style.wrapWidth)
                        ++c;
                    if (c >= piece.contentEnd) break;
                    ranges.emplace_back(cut, c);
                    cut = c;
                }
                lineStart = cut;
                lineWidth = MeasureRange(p, roles, styles, cut, piece.e, px);
                lineEmpty = false;
                // Cutting adds ranges that have no entry in lineFirstPiece, so the two lists no
                // longer match and the step after this loop must be skipped.
                wordCut = true;
                continue;
            }
            lineWidth += piece.width;
            lineEmpty = false;
        }
        if (!pieces.empty()) ranges.emplace_back(lineStart, n);
        // A word alone on the last line: take one word down from the line above when
        // both fit and that line keeps at least two.
        if (!wordCut && lineFirstPiece.size() >= 2 && ranges.size() >= 2) {
            const std::size_t last = lineFirstPiece.back();
            const std::size_t prev = lineFirstPiece[lineFirstPiece.size() - 2];
            // Five words broken as 4 + 1 become 3 + 2: last is 4 and prev 0, so the line above has
            // four words and can give one up.
            if (pieces.size() - last == 1 && last - prev >= 3 &&
                pieces[last - 1].width + pieces[last].contentWidth <= style.wrapWidth) {
                ranges[ranges.size() - 2].second = pieces[last - 1].s;
                ranges.back().first = pieces[last - 1].s;
            }
        }

        for (auto [s, e] : ranges) {
            while (e > s && IsBreakAfter(p.text[e - 1])) --e;
            LaidOutLine line;
            line.paragraph = pi;
            line.start = s;
            line.end = e;
            // A run must have one font and one style, because it is drawn in a single call. The
            // test looks at the character before, so it must not be asked about position 0.
            line.order = ReorderLine(
                p, s, e, [&](std::size_t at) { return roles[at] != roles[at - 1] || !(styles[at] == styles[at - 1]); });
            int x = 0;
            // Runs come in screen order, so adding up widths from the left gives each its x even
            // in right-to-left text.
            for (const VisualRun& vr : line.order.runs) {
                LaidOutRun run;
                run.start = vr.start;
                run.end = vr.end;
                run.level = vr.level;
                run.role = roles[vr.start];
                run.style = styles[vr.start];
                run.bold = run.style.bold;
                run.x = x;
                run.width = ShapeWidth(run.role, run.bold, px, vr.rightToLeft(),
                                       std::u32string_view(p.text).substr(vr.start, vr.end - vr.start));
                x += run.width;
                line.runs.push_back(run);
            }
            line.width = x;
            out.lines.push_back(std::move(line));
        }
    }

    // Lines are aligned against the widest line, not against wrapWidth, so this has to be known
    // before the loop below: a line of 120 in a width of 200 is centred at x = 40.
    for (const auto& line : out.lines) out.width = std::max(out.width, line.width);
    for (std::size_t k = 0; k < out.lines.size(); ++k) {
        LaidOutLine& line = out.lines[k];
        line.baseline = ascent + static_cast<int>(k) * advance;
        switch (style.align) {
            case HAlign::Left: line.x = 0; break;
            case HAlign::Center: line.x = (out.width - line.width) / 2; break;
            case HAlign::Right: line.x = out.width - line.width; break;
        }
    }
    out.height = out.lines.empty() ? 0 : lineHeight + static_cast<int>(out.lines.size() - 1) * advance;
    return out;
}

std::u32string TextLayout::VisualLine(std::size_t index) const {
    std::u32string s;
    const LaidOutLine& line = lines.at(index);
    const BidiParagraph& p = paragraphs.at(line.paragraph);
    for (std::size_t logical : line.order.visualToLogical) s.push_back(p.text[logical]);
    return s;
}

RenderedText TextRenderer::Render(std::string_view utf8, const TextStyle& style) {
    RenderedText out;
    TextLayout layout = Layout(utf8, style);
    if (layout.width <= 0 || layout.height <= 0) return out;
    out.colorBaked = layout.anyColor;
    SurfacePtr canvas(NewSurface(layout.width, layout.height));
    if (!canvas) return out;
    const int px = std::max(1, style.pixelSize);
    std::size_t visible = 0;
    for (const LaidOutLine& line : layout.lines) {
        const BidiParagraph& p = layout.paragraphs[line.paragraph];
        for (const LaidOutRun& run : line.runs) {
            std::u32string_view text = std::u32string_view(p.text).substr(run.start, run.end - run.start);
            for (char32_t c : text)
                if (!IsSpace(c) && !IsIgnorable(c)) ++visible;
            bool blank = true;
            for (char32_t c : text)
                if (!IsSpace(c) && !IsIgnorable(c)) blank = false;
            // A blank run needs no drawing; its width is already in the x of the runs after it.
            if (blank) continue;
            TTF_Font* font = fonts_.Get(run.role, run.bold, px);
            Prepare(font, run.role, (run.level & 1) != 0);
            SDL_Color color{255, 255, 255, 255};
            // White unless the markup names a colour, so a caller can tint the picture afterwards.
            // Once any colour is baked in, tinting would change it too, so the runs without one
            // take style.color here.
            if (layout.anyColor) {
                const Rgba c = run.style.hasColor ? run.style.color : style.color;
                color = {c.r, c.g, c.b, c.a};
            }
            SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, engine::utf8::Encode(text).c_str(), color));
            if (!glyphs) continue;
            if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888)
                glyphs.reset(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            if (!glyphs) continue;
            if (color.a < 255) {
                SDL_LockSurface(glyphs.get());
                auto* px32 = static_cast<Uint32*>(glyphs->pixels);
                const int count = glyphs->pitch / 4 * glyphs->h;
                for (int k = 0; k < count; ++k) {
                    const Uint32 a = ((px32[k] >> 24) * color.a) / 255;
                    px32[k] = (a << 24) | (px32[k] & 0xFFFFFF);
                }
                SDL_UnlockSurface(glyphs.get());
            }
            // Subtracting this font's own ascent puts its baseline on the line's, so fonts of
            // different heights stand level.
            Composite(canvas.get(), glyphs.get(), line.x + run.x, line.baseline - TTF_FontAscent(font));
        }
    }

    // A lone letter (a tile) is centred on its outline, not on the line box.
    if (visible == 1) {
        SDL_Surface* s = canvas.get();
        int minX = s->w, minY = s->h, maxX = -1, maxY = -1;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x)
                if ((row[x] >> 24) > 8) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        }
        SDL_UnlockSurface(s);
        if (maxX >= minX && maxY >= minY) {
            const int w = maxX - minX + 1, h = maxY - minY + 1;
            SurfacePtr cropped(NewSurface(w, h));
            SDL_Rect src{minX, minY, w, h};
            // Copies the pixels with their alpha as they are; blending onto the clear surface
            // would darken the soft edges.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, &src, cropped.get(), nullptr);
            // This frees the old canvas, so `s` must not be used after it.
            canvas = std::move(cropped);
            out.inkCentred = true;
        }
    }
    // Taken from the canvas, since cropping may have made it smaller than the layout.
    out.width = canvas->w;
    out.height = canvas->h;
    out.surface = std::move(canvas);
    return out;
}

}  // namespace engine::sdl
