// The test rig's hands inside GNOME Shell, for the end-to-end cases only (never packaged): what the
// shell lets no client do, offered on the session bus. Windows are named by title or by class
// (the app id on Wayland), the title
// first. Made into an extension by packaging/gnome-shell/GnomeShellExtension.cmake.

const RIG_NAME = 'quop.e2e.Rig';
const RIG_PATH = '/quop/e2e/Rig';

const RIG_XML = `<node>
  <interface name="quop.e2e.Rig1">
    <method name="Ready">
      <arg name="ready" type="b" direction="out"/>
    </method>
    <method name="MoveWindow">
      <arg name="window" type="s" direction="in"/>
      <arg name="x" type="i" direction="in"/>
      <arg name="y" type="i" direction="in"/>
      <arg name="found" type="b" direction="out"/>
    </method>
    <method name="CloseWindow">
      <arg name="window" type="s" direction="in"/>
      <arg name="found" type="b" direction="out"/>
    </method>
    <method name="MinimizeWindow">
      <arg name="window" type="s" direction="in"/>
      <arg name="found" type="b" direction="out"/>
    </method>
    <method name="WindowRect">
      <arg name="window" type="s" direction="in"/>
      <arg name="found" type="b" direction="out"/>
      <arg name="x" type="i" direction="out"/>
      <arg name="y" type="i" direction="out"/>
      <arg name="width" type="i" direction="out"/>
      <arg name="height" type="i" direction="out"/>
    </method>
    <method name="FocusedWindow">
      <arg name="window" type="s" direction="out"/>
    </method>
    <method name="ActivateWindow">
      <arg name="window" type="s" direction="in"/>
      <arg name="found" type="b" direction="out"/>
    </method>
    <method name="Above">
      <arg name="window" type="s" direction="in"/>
      <arg name="above" type="b" direction="out"/>
    </method>
    <method name="OnAllWorkspaces">
      <arg name="window" type="s" direction="in"/>
      <arg name="everywhere" type="b" direction="out"/>
    </method>
    <method name="Switcher">
      <arg name="windows" type="as" direction="out"/>
      <arg name="applications" type="as" direction="out"/>
    </method>
    <method name="SwitchWorkspace">
      <arg name="index" type="i" direction="in"/>
    </method>
    <method name="Overview">
      <arg name="show" type="b" direction="in"/>
    </method>
    <method name="Monitors">
      <arg name="monitors" type="a(iiii)" direction="out"/>
    </method>
    <method name="Pointer">
      <arg name="gesture" type="as" direction="in"/>
    </method>
    <method name="Screenshot">
      <arg name="path" type="s" direction="in"/>
    </method>
  </interface>
</node>`;

// By title first: a window of the frogs' class may be titled otherwise.
function findWindow(name) {
    const windows = global.display.list_all_windows().filter(window => !window.is_override_redirect());
    return windows.find(window => window.get_title() === name) ??
        windows.find(window => window.get_wm_class() === name);
}

class ExtensionCore {
    enable() {
        // The shell starts in the overview; the cases want the desktop.
        this._startup = 0;
        if (Main.layoutManager._startingUp)
            this._startup = Main.layoutManager.connect('startup-complete', () => Main.overview.hide());
        else
            Main.overview.hide();
        // Banners (the shell warns a root session) would cover windows the cases look at.
        this._banners = Main.messageTray.bannerBlocked;
        Main.messageTray.bannerBlocked = true;
        const seat = Clutter.get_default_backend().get_default_seat();
        this._pointer = seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
        this._timeouts = new Set();
        this._object = Gio.DBusExportedObject.wrapJSObject(RIG_XML, this);
        this._object.export(Gio.DBus.session, RIG_PATH);
        this._name = Gio.bus_own_name_on_connection(Gio.DBus.session, RIG_NAME,
            Gio.BusNameOwnerFlags.NONE, null, null);
    }

    disable() {
        Gio.bus_unown_name(this._name);
        this._object.unexport();
        this._object = null;
        for (const id of this._timeouts)
            GLib.source_remove(id);
        this._timeouts.clear();
        this._pointer = null;
        if (this._startup)
            Main.layoutManager.disconnect(this._startup);
        Main.messageTray.bannerBlocked = this._banners;
    }

    Ready() {
        return !Main.layoutManager._startingUp && !Main.overview.visible && !Main.overview.animationInProgress;
    }

    MoveWindow(name, x, y) {
        const window = findWindow(name);
        // As the user would drag it: mutter then lets it lie partly off the screen.
        window?.move_frame(true, x, y);
        return Boolean(window);
    }

    CloseWindow(name) {
        const window = findWindow(name);
        window?.delete(global.display.get_current_time_roundtrip());
        return Boolean(window);
    }

    MinimizeWindow(name) {
        const window = findWindow(name);
        window?.minimize();
        return Boolean(window);
    }

    WindowRect(name) {
        const window = findWindow(name);
        if (!window)
            return [false, 0, 0, 0, 0];
        const frame = window.get_frame_rect();
        return [true, frame.x, frame.y, frame.width, frame.height];
    }

    FocusedWindow() {
        return global.display.focus_window?.get_title() ?? '';
    }

    ActivateWindow(name) {
        const window = findWindow(name);
        window?.activate(global.display.get_current_time_roundtrip());
        return Boolean(window);
    }

    Above(name) {
        return findWindow(name)?.is_above() ?? false;
    }

    OnAllWorkspaces(name) {
        return findWindow(name)?.is_on_all_workspaces() ?? false;
    }

    // What Alt-Tab offers, as the shell picks it (the tab list without what skips the taskbar),
    // and the running applications the dash shows, each by its windows' titles.
    Switcher() {
        const workspace = global.workspace_manager.get_active_workspace();
        const windows = global.display.get_tab_list(Meta.TabList.NORMAL_ALL, workspace)
            .filter(window => !window.skip_taskbar).map(window => window.get_title());
        const applications = Shell.AppSystem.get_default().get_running()
            .map(app => app.get_windows().map(window => window.get_title()).join('+'));
        return [windows, applications];
    }

    // Shows the workspace, made when there are not that many.
    SwitchWorkspace(index) {
        const manager = global.workspace_manager;
        while (manager.get_n_workspaces() <= index)
            manager.append_new_workspace(false, global.display.get_current_time_roundtrip());
        manager.get_workspace_by_index(index).activate(global.display.get_current_time_roundtrip());
    }

    Overview(show) {
        if (show)
            Main.overview.show();
        else
            Main.overview.hide();
    }

    Monitors() {
        return Main.layoutManager.monitors.map(m => [m.x, m.y, m.width, m.height]);
    }

    // One gesture, in the words of the virtual pointer the cases use elsewhere: move X Y, press,
    // release, rpress, rrelease, pause MS. Answers when it is done.
    PointerAsync([words], invocation) {
        const step = i => {
            if (i >= words.length || !this._pointer) {
                invocation.return_value(null);
                return;
            }
            const now = GLib.get_monotonic_time();
            switch (words[i]) {
            case 'move':
                this._pointer.notify_absolute_motion(now, Number(words[i + 1]), Number(words[i + 2]));
                step(i + 3);
                return;
            case 'press':
            case 'release':
            case 'rpress':
            case 'rrelease':
                this._pointer.notify_button(now,
                    words[i].startsWith('rr') || words[i] === 'rpress' ? Clutter.BUTTON_SECONDARY : Clutter.BUTTON_PRIMARY,
                    words[i].endsWith('press') ? Clutter.ButtonState.PRESSED : Clutter.ButtonState.RELEASED);
                step(i + 1);
                return;
            case 'pause': {
                // Paces the gesture as a hand would.
                const id = GLib.timeout_add(GLib.PRIORITY_DEFAULT, Number(words[i + 1]), () => {
                    this._timeouts.delete(id);
                    step(i + 2);
                    return GLib.SOURCE_REMOVE;
                });
                this._timeouts.add(id);
                return;
            }
            default:
                invocation.return_dbus_error('quop.e2e.Rig1.Error.Gesture', `What is '${words[i]}'?`);
            }
        };
        step(0);
    }

    ScreenshotAsync([path], invocation) {
        const file = Gio.File.new_for_path(path);
        const stream = file.replace(null, false, Gio.FileCreateFlags.NONE, null);
        new Shell.Screenshot().screenshot(false, stream, (screenshot, result) => {
            try {
                screenshot.screenshot_finish(result);
                stream.close(null);
                invocation.return_value(null);
            } catch (e) {
                invocation.return_dbus_error('quop.e2e.Rig1.Error.Screenshot', e.message);
            }
        });
    }
}
