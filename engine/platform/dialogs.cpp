/*
 * Answers both dialogs with small SFML windows, unless other Dialogs have been installed. A
 * request goes through dialogs() to the object in use; WindowDialogs checks for a display first,
 * then hands title, text and labels to runDialog. That function runs its own event loop and blocks
 * the caller until a button, a key or the close box ends it. Its result, an index into the labels
 * or -1, is turned into a yes or no by the caller. The installed pointer is the state the calls
 * share.
 */
#include "engine/platform/dialogs.h"

#include <SFML/Graphics.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/platform/desktop.h"
#include "engine/platform/gl_entry.h"

namespace platform {

namespace {

// The box is in window pixels and serves both drawing and hit testing, so what is shown and what
// reacts stay the same.
struct Button {
    std::string label;
    sf::FloatRect box;
};

/// A small modal window: one line of text and a row of buttons. Returns the index of the
/// button chosen (Return picks button 0, Escape the last one, closing the window -1) and
/// whether the window had the keyboard focus at some point.
int runDialog(const std::string& title, const std::string& text, const std::vector<std::string>& labels,
              sf::WindowHandle owner, bool& tookFocus) {
    tookFocus = false;
    sf::Font font;
    const bool haveFont = font.loadFromFile(kDialogFontPath);

    sf::Text line(sf::String::fromUtf8(text.begin(), text.end()), font, 15);
    line.setFillColor(sf::Color::Black);
    // A missing font does not stop the dialog: the width is then estimated at 8 pixels per byte,
    // so the 12 bytes of "Confirm Quit" give 96.
    const float textWidth = haveFont ? line.getLocalBounds().width : 8.0f * static_cast<float>(text.size());
    const float buttonW = 84, buttonH = 28, gap = 12;
    // At least one label is required, because size() - 1 is unsigned and would wrap on an empty
    // list. Two buttons take 2 * 84 + 12 = 180 pixels; with the 48 of margin that is 228, so the
    // minimum of 240 decides the width.
    const float buttonsW = static_cast<float>(labels.size()) * buttonW + static_cast<float>(labels.size() - 1) * gap;
    const unsigned width = static_cast<unsigned>(std::max({textWidth + 48.0f, buttonsW + 48.0f, 240.0f}));
    const unsigned height = 112;

    sf::RenderWindow window(sf::VideoMode(width, height), sf::String::fromUtf8(title.begin(), title.end()),
                            sf::Style::Titlebar | sf::Style::Close);
    const ScreenSize desktop = desktopSize();
    keepGLDriverLoaded();
    window.setPosition(
        {(desktop.width - static_cast<int>(width)) / 2, (desktop.height - static_cast<int>(height)) / 2});
    if (owner) setTransientFor(window.getSystemHandle(), owner);
    window.requestFocus();

    line.setPosition(std::floor((static_cast<float>(width) - textWidth) / 2), 22);
    std::vector<Button> buttons;
    // In a 240 pixel window with two buttons the row starts at (240 - 180) / 2 = 30 and the second
    // button at 126.
    float x = std::floor((static_cast<float>(width) - buttonsW) / 2);
    for (const std::string& label : labels) {
        buttons.push_back({label, sf::FloatRect(x, static_cast<float>(height) - buttonH - 18, buttonW, buttonH)});
        x += buttonW + gap;
    }

    // Closing the window leaves this at -1, which matches no button.
    int choice = -1;
    bool done = false;
    sf::Vector2f pointer;
    while (!done && window.isOpen()) {
        sf::Event event;
        while (window.pollEvent(event)) {
            if (event.type == sf::Event::Closed) {
                done = true;
            } else if (event.type == sf::Event::GainedFocus) {
                tookFocus = true;
            } else if (event.type == sf::Event::KeyPressed) {
                // Space acts like Return.
                if (event.key.code == sf::Keyboard::Enter || event.key.code == sf::Keyboard::Space) {
                    choice = 0;
                    done = true;
                } else if (event.key.code == sf::Keyboard::Escape) {
                    // With a single button this is index 0, the same answer as OK; with two it is
                    // 1, Cancel.
                    choice = static_cast<int>(buttons.size()) - 1;
                    done = true;
                }
            } else if (event.type == sf::Event::MouseMoved) {
                pointer = {static_cast<float>(event.mouseMove.x), static_cast<float>(event.mouseMove.y)};
            } else if (event.type == sf::Event::MouseButtonReleased && event.mouseButton.button == sf::Mouse::Left) {
                // Only the release position counts, so a press that began elsewhere still chooses
                // the button it ends on.
                const sf::Vector2f at(static_cast<float>(event.mouseButton.x), static_cast<float>(event.mouseButton.y));
                for (size_t i = 0; i < buttons.size(); ++i) {
                    if (buttons[i].box.contains(at)) {
                        choice = static_cast<int>(i);
                        done = true;
                    }
                }
            }
            // Events still queued are left unread, so a later one cannot replace the choice.
            if (done) break;
        }
        // Checked before leaving the loop, so focus is recorded even if the dialog ends in its
        // first pass; once true it stays true.
        if (window.hasFocus()) tookFocus = true;
        if (done) break;

        window.clear(sf::Color(236, 236, 236));
        window.draw(line);
        for (size_t i = 0; i < buttons.size(); ++i) {
            const Button& b = buttons[i];
            sf::RectangleShape shape({b.box.width, b.box.height});
            shape.setPosition(b.box.left, b.box.top);
            shape.setFillColor(b.box.contains(pointer) ? sf::Color(214, 226, 242) : sf::Color(250, 250, 250));
            shape.setOutlineColor(i == 0 ? sf::Color(60, 100, 170) : sf::Color(140, 140, 140));
            shape.setOutlineThickness(i == 0 ? 2.0f : 1.0f);
            window.draw(shape);
            sf::Text label(b.label, font, 14);
            label.setFillColor(sf::Color::Black);
            const sf::FloatRect bounds = label.getLocalBounds();
            // Text bounds need not start at 0, so their left and top are subtracted to centre the
            // visible glyphs; floor keeps them on whole pixels.
            label.setPosition(std::floor(b.box.left + (b.box.width - bounds.width) / 2 - bounds.left),
                              std::floor(b.box.top + (b.box.height - bounds.height) / 2 - bounds.top));
            window.draw(label);
        }
        window.display();
        // Keeps the loop from spinning while it waits for input.
        sf::sleep(sf::milliseconds(10));
    }
    window.close();
    return choice;
}

class WindowDialogs final : public Dialogs {
public:
    bool messageBox(const std::string& title, const std::string& text) override {
        // Written before the display check, so the line comes out even when no window can open.
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        if (!hasDisplay()) return false;
        bool tookFocus = false;
        runDialog(title, text, {"OK"}, 0, tookFocus);
        return tookFocus;
    }

    bool confirmQuit(sf::WindowHandle owner) override {
        // With no display nobody can be asked, so quitting goes ahead.
        if (!hasDisplay()) return true;
        bool tookFocus = false;
        return runDialog("Confirm Quit", "Confirm Quit", {"OK", "Cancel"}, owner, tookFocus) == 0;
    }
};

WindowDialogs windowDialogs;
Dialogs* installed = nullptr;

} // namespace

// Looked up on every call, so a change made by setDialogs applies from the next dialog on.
Dialogs& dialogs() { return installed ? *installed : windowDialogs; }

void setDialogs(Dialogs* d) { installed = d; }

bool messageBox(const std::string& title, const std::string& text) { return dialogs().messageBox(title, text); }

bool confirmQuit(sf::WindowHandle owner) { return dialogs().confirmQuit(owner); }

} // namespace platform
