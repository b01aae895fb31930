// The real window: an 800 x 600 borderless SDL window showing the front image
// through a streaming texture. In full screen the window covers the desktop
// and the picture is scaled with its aspect kept (letterboxed).
#include <SDL.h>

#include <deque>
#include <map>

#include "common/text_encoding.h"
#include "platform/display.h"

namespace {

int Map_Key(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return '1' + (k - SDLK_KP_1);
  if (k >= SDLK_F1 && k <= SDLK_F12) return Key_F1 + (k - SDLK_F1);
  switch (k) {
    case SDLK_BACKSPACE: return Key_Backspace;
    case SDLK_TAB: return Key_Tab;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key_Return;
    case SDLK_ESCAPE: return Key_Escape;
    case SDLK_SPACE: return Key_Space;
    case SDLK_LEFT: return Key_Left;
    case SDLK_RIGHT: return Key_Right;
    case SDLK_UP: return Key_Up;
    case SDLK_DOWN: return Key_Down;
    case SDLK_KP_0: return '0';
    default: return Key_Other;
  }
}

int Map_Modifiers(Uint16 mod) {
  return ((mod & KMOD_SHIFT) ? Mod_Shift : 0) | ((mod & KMOD_CTRL) ? Mod_Ctrl : 0) |
         ((mod & KMOD_ALT) ? Mod_Alt : 0);
}

int Map_Button(Uint8 b) {
  return b == SDL_BUTTON_LEFT ? Button_Left : b == SDL_BUTTON_RIGHT ? Button_Right
         : b == SDL_BUTTON_MIDDLE ? Button_Middle : Button_None;
}

int Map_Button_State(Uint32 s) {
  return ((s & SDL_BUTTON_LMASK) ? Button_Left : 0) | ((s & SDL_BUTTON_RMASK) ? Button_Right : 0) |
         ((s & SDL_BUTTON_MMASK) ? Button_Middle : 0);
}

class SdlDisplay final : public Display {
 public:
  bool Open(const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                               kWindowHeight, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!window_) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    SDL_RenderSetLogicalSize(renderer_, kWindowWidth, kWindowHeight);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kWindowWidth,
                                 kWindowHeight);
    if (!texture_) return false;
    front_ = Surface(kWindowWidth, kWindowHeight, kBlack);
    front_.Touch(front_.Bounds());
    return true;
  }

  ~SdlDisplay() override {
    for (auto& [handle, cursor] : cursors_) {
      if (cursor.sdl) SDL_FreeCursor(cursor.sdl);
    }
    for (auto& [which, c] : system_cursors_) SDL_FreeCursor(c);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  Surface& Front() override { return front_; }

  void Present() override {
    Rect dirty = front_.TakeDirty();
    if (dirty.Empty() && !force_present_) return;
    // Many small copies can reach the window within one millisecond (a
    // curtain step, a busy wait): showing them at most every 8 ms keeps the
    // picture current without spending the frame on presentation.
    Uint64 now = SDL_GetTicks64();
    if (!force_present_ && now - last_present_ms_ < 8) {
      front_.Touch(dirty);
      return;
    }
    if (!dirty.Empty()) {
      SDL_Rect r{dirty.x, dirty.y, dirty.w, dirty.h};
      SDL_UpdateTexture(texture_, &r, front_.Row(dirty.y) + dirty.x, front_.Width() * int(sizeof(Pixel)));
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    last_present_ms_ = now;
    force_present_ = false;
  }

  bool Poll_Event(InputEvent& out) override {
    if (!pending_.empty()) {
      out = pending_.front();
      pending_.pop_front();
      return true;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      out = InputEvent{};
      switch (e.type) {
        case SDL_QUIT:
          out.kind = InputEvent::CloseRequest;
          return true;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: out.kind = InputEvent::Activated; return true;
            case SDL_WINDOWEVENT_FOCUS_LOST: out.kind = InputEvent::Deactivated; return true;
            case SDL_WINDOWEVENT_CLOSE: out.kind = InputEvent::CloseRequest; return true;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESTORED:
              force_present_ = true;
              out.kind = InputEvent::Expose;
              return true;
            default: break;
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (e.button.which == SDL_TOUCH_MOUSEID) break;
          out.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown : InputEvent::MouseUp;
          out.x = e.button.x, out.y = e.button.y;
          out.button = Map_Button(e.button.button);
          if (e.type == SDL_MOUSEBUTTONDOWN) pressed_buttons_ |= out.button;
          out.clicks = e.button.clicks;
          out.modifiers = Map_Modifiers(SDL_GetModState());
          if (out.button == Button_None) break;
          return true;
        case SDL_MOUSEMOTION:
          out.kind = InputEvent::MouseMove;
          out.x = e.motion.x, out.y = e.motion.y;
          out.button = Map_Button_State(e.motion.state);
          out.modifiers = Map_Modifiers(SDL_GetModState());
          return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          out.kind = e.type == SDL_KEYDOWN ? InputEvent::KeyDown : InputEvent::KeyUp;
          out.key = Map_Key(e.key.keysym.sym);
          out.modifiers = Map_Modifiers(e.key.keysym.mod);
          // Keys that type a control character arrive as characters too, as
          // they do on other desktops: Backspace, Tab, Enter and Esc.
          if (e.type == SDL_KEYDOWN &&
              (out.key == Key_Backspace || out.key == Key_Tab || out.key == Key_Return || out.key == Key_Escape)) {
            InputEvent ch;
            ch.kind = InputEvent::Character;
            ch.ch = static_cast<unsigned char>(out.key);
            pending_.push_back(ch);
          }
          return true;
        case SDL_TEXTINPUT: {
          std::string text = Utf8_To_Windows1252(e.text.text);
          for (unsigned char c : text) {
            InputEvent ch;
            ch.kind = InputEvent::Character;
            ch.ch = c;
            pending_.push_back(ch);
          }
          if (!pending_.empty()) {
            out = pending_.front();
            pending_.pop_front();
            return true;
          }
          break;
        }
        default: break;
      }
    }
    return false;
  }

  int Desktop_Width() override { return Desktop_Mode().w; }
  int Desktop_Height() override { return Desktop_Mode().h; }
  int Desktop_Bits_Per_Pixel() override { return int(SDL_BITSPERPIXEL(Desktop_Mode().format)); }

  void Place_Window(int x, int y) override {
    if (Is_Full_Screen()) return;
    SDL_SetWindowSize(window_, kWindowWidth, kWindowHeight);
    SDL_SetWindowPosition(window_, x, y);
  }
  void Show_Window() override {
    SDL_ShowWindow(window_);
    force_present_ = true;
  }
  void Hide_Window() override { SDL_HideWindow(window_); }
  void Minimise_Window() override { SDL_MinimizeWindow(window_); }
  void Restore_Window() override {
    SDL_RestoreWindow(window_);
    force_present_ = true;
  }
  bool Set_Full_Screen(bool on) override {
    if (on == Is_Full_Screen()) return true;
    bool ok = SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
    if (ok && !on) SDL_SetWindowSize(window_, kWindowWidth, kWindowHeight);
    force_present_ = true;
    return ok;
  }
  bool Is_Full_Screen() override {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  void Drag_Window(int& left, int& top) override {
    // The window keeps the mouse captured, so its own mouse state follows the
    // pointer outside it too. The desktop's pointer position is the better
    // guide while it changes; a pointer that is warped rather than moved
    // changes only the window's state, which is then taken relative to where
    // the window was put last.
    SDL_CaptureMouse(SDL_TRUE);
    SDL_PumpEvents();
    int grab_x = 0, grab_y = 0, gx = 0, gy = 0;
    SDL_GetMouseState(&grab_x, &grab_y);
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(window_, &left, &top);
    int last_wx = grab_x, last_wy = grab_y, last_gx = gx, last_gy = gy;
    for (;;) {
      SDL_PumpEvents();
      int wx = 0, wy = 0;
      Uint32 window_state = SDL_GetMouseState(&wx, &wy);
      Uint32 desktop_state = SDL_GetGlobalMouseState(&gx, &gy);
      if (!(window_state & desktop_state & SDL_BUTTON_LMASK)) break;
      int to_left = left, to_top = top;
      if (gx != last_gx || gy != last_gy) {
        to_left = gx - grab_x, to_top = gy - grab_y;
      } else if (wx != last_wx || wy != last_wy) {
        to_left = left + wx - grab_x, to_top = top + wy - grab_y;
      }
      last_wx = wx, last_wy = wy, last_gx = gx, last_gy = gy;
      if (to_left != left || to_top != top) {
        left = to_left, top = to_top;
        SDL_SetWindowPosition(window_, left, top);
      }
      SDL_Delay(5);
    }
    SDL_CaptureMouse(SDL_FALSE);
    SDL_GetWindowPosition(window_, &left, &top);
    force_present_ = true;
  }
  void Set_Title(const std::string& title) override { SDL_SetWindowTitle(window_, title.c_str()); }
  void Set_Icon(const Surface& picture) override {
    if (picture.Empty()) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(picture.Data()), picture.Width(),
                                                         picture.Height(), 32, picture.Width() * 4,
                                                         SDL_PIXELFORMAT_RGB888);
    if (!s) return;
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
  }

  void Message_Box(const std::string& title, const std::string& text, bool critical) override {
    SDL_ShowSimpleMessageBox(critical ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION,
                             Windows1252_To_Utf8(title).c_str(), Windows1252_To_Utf8(text).c_str(), window_);
    force_present_ = true;
  }

  CursorHandle Create_Cursor(const CursorImage& image) override {
    if (image.Empty()) return 0;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.picture.Width(), image.picture.Height(), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) return 0;
    for (int y = 0; y < image.picture.Height(); ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < image.picture.Width(); ++x) {
        bool opaque = image.opaque[std::size_t(y) * std::size_t(image.picture.Width()) + std::size_t(x)];
        row[x] = opaque ? (0xFF000000u | image.picture.At(x, y)) : 0u;
      }
    }
    SDL_Cursor* c = SDL_CreateColorCursor(s, image.HotspotX, image.HotspotY);
    SDL_FreeSurface(s);
    if (!c) return 0;
    CursorHandle handle = ++last_cursor_;
    cursors_[handle] = {c, image};
    return handle;
  }
  void Destroy_Cursor(CursorHandle cursor) override {
    auto it = cursors_.find(cursor);
    if (it == cursors_.end()) return;
    if (SDL_GetCursor() == it->second.sdl) Set_System_Cursor(SystemCursor::Arrow);
    SDL_FreeCursor(it->second.sdl);
    cursors_.erase(it);
  }
  void Set_Cursor(CursorHandle cursor) override {
    auto it = cursors_.find(cursor);
    if (it == cursors_.end()) Set_System_Cursor(SystemCursor::Arrow);
    else if (SDL_GetCursor() != it->second.sdl) SDL_SetCursor(it->second.sdl);
  }
  void Set_System_Cursor(SystemCursor which) override {
    auto it = system_cursors_.find(which);
    if (it == system_cursors_.end()) {
      SDL_SystemCursor id = which == SystemCursor::Busy ? SDL_SYSTEM_CURSOR_WAIT
                            : which == SystemCursor::Text ? SDL_SYSTEM_CURSOR_IBEAM : SDL_SYSTEM_CURSOR_ARROW;
      SDL_Cursor* c = SDL_CreateSystemCursor(id);
      if (!c) return;
      it = system_cursors_.emplace(which, c).first;
    }
    if (SDL_GetCursor() != it->second) SDL_SetCursor(it->second);
  }
  void Show_System_Cursor(bool show) override { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }
  const CursorImage* Cursor_Image(CursorHandle cursor) override {
    auto it = cursors_.find(cursor);
    return it == cursors_.end() ? nullptr : &it->second.image;
  }

  void Mouse_State(int& x, int& y, int& buttons) override {
    int wx = 0, wy = 0;
    Uint32 state = 0;
    if (SDL_GetMouseFocus() == window_) {
      state = SDL_GetMouseState(&wx, &wy);
    } else {
      // Outside the window the position is the desktop's, made relative to
      // the window, so the game can tell that the pointer has left it.
      int gx = 0, gy = 0, left = 0, top = 0;
      state = SDL_GetGlobalMouseState(&gx, &gy);
      SDL_GetWindowPosition(window_, &left, &top);
      wx = gx - left, wy = gy - top;
    }
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(renderer_, wx, wy, &lx, &ly);
    x = int(lx), y = int(ly);
    buttons = Map_Button_State(state);
  }
  int Latched_Mouse_Buttons() override {
    SDL_PumpEvents();
    int buttons = Map_Button_State(SDL_GetMouseState(nullptr, nullptr)) | pressed_buttons_;
    pressed_buttons_ = 0;
    return buttons;
  }
  bool Buttons_Swapped() override { return false; }  // the desktop already swaps the buttons it reports

  std::string Clipboard_Text() override {
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string result = Utf8_To_Windows1252(text);
    SDL_free(text);
    return result;
  }

 private:
  SDL_DisplayMode Desktop_Mode() {
    SDL_DisplayMode mode{};
    int index = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDesktopDisplayMode(index < 0 ? 0 : index, &mode) != 0) {
      mode.w = kWindowWidth, mode.h = kWindowHeight, mode.format = SDL_PIXELFORMAT_RGB888;
    }
    return mode;
  }

  struct Cursor {
    SDL_Cursor* sdl = nullptr;
    CursorImage image;
  };

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Surface front_;
  std::deque<InputEvent> pending_;
  std::map<CursorHandle, Cursor> cursors_;
  std::map<SystemCursor, SDL_Cursor*> system_cursors_;
  CursorHandle last_cursor_ = 0;
  Uint64 last_present_ms_ = 0;
  bool force_present_ = true;
  int pressed_buttons_ = 0;  // presses seen since the last latched reading
};

}  // namespace

std::unique_ptr<Display> Create_Sdl_Display(const std::string& title) {
  auto display = std::make_unique<SdlDisplay>();
  if (!display->Open(title)) return nullptr;
  return display;
}
