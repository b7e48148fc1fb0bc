// The frog's helper inside GNOME Shell. Wayland clients cannot learn where other windows are, nor
// place their own toplevel: this answers both over the session bus, for frogs only.
//
// Shared by both entry forms (extension.js for GNOME 45 and later, extension/__init__.js for 43
// and 44): the build places this text between an entry's imports and its export, so it may use
// Clutter, Gio, GLib, Meta, Shell and the shell's Main, and must define ExtensionCore with enable()
// and disable().

const BUS_NAME = '@QUOP_SHELL_BUS_NAME@';
const OBJECT_PATH = '@QUOP_SHELL_OBJECT_PATH@';
const INTERFACE = '@QUOP_SHELL_INTERFACE@';
const FROG_CLASS = 'TQuop';
const VERSION = 1;

const INTERFACE_XML = `<node>
  <interface name="${INTERFACE}">
    <property name="Version" type="u" access="read"/>
    <method name="GetWindows">
      <arg name="windows" type="a(tiiiisu)" direction="out"/>
    </method>
    <signal name="WindowsChanged"/>
    <method name="PlaceFrog">
      <arg name="x" type="i" direction="in"/>
      <arg name="y" type="i" direction="in"/>
      <arg name="above" type="b" direction="in"/>
    </method>
    <method name="DoubleClickTime">
      <arg name="milliseconds" type="i" direction="out"/>
    </method>
  </interface>
</node>`;

// Menus, tooltips and the like are parts of a window the user sees, not windows of their own.
const TRANSIENT_TYPES = [
    Meta.WindowType.DESKTOP, Meta.WindowType.DROPDOWN_MENU, Meta.WindowType.POPUP_MENU,
    Meta.WindowType.TOOLTIP, Meta.WindowType.NOTIFICATION, Meta.WindowType.COMBO, Meta.WindowType.DND,
    Meta.WindowType.MENU,
];

function isFrog(window) {
    return window.get_wm_class() === FROG_CLASS;
}

// Replaces a method or property accessor as a prototype and those after it in its chain have it,
// and gives back what puts it back.
function patch(prototype, name, make) {
    // GObject's methods and properties appear on a prototype when first looked up there.
    void (name in prototype);
    let original;
    for (let p = prototype; p && !original; p = Object.getPrototypeOf(p))
        original = Object.getOwnPropertyDescriptor(p, name);
    if (!original)
        return () => {};
    const own = Object.getOwnPropertyDescriptor(prototype, name);
    // A property of its own is redefined as it was (GObject's methods may not be reconfigured); one
    // it takes after a prototype further down is shadowed, and removed again afterwards.
    Object.defineProperty(prototype, name, {...original, ...make(original), ...(own ? {} : {configurable: true})});
    return () => {
        if (own)
            Object.defineProperty(prototype, name, own);
        else
            delete prototype[name];
    };
}

class ExtensionCore {
    enable() {
        this._windows = new Map(); // window -> its signal ids
        this._above = new Map(); // frog window -> whether it keeps above others
        this._pids = new Map(); // bus caller -> its pid, or the calls waiting for it
        this._pending = 0;
        this._patched = new Set();
        this._unpatch = [
            // The dash and the application switcher list running applications, a frog's among them.
            patch(Shell.AppSystem.prototype, 'get_running', original => ({
                value() {
                    return original.value.call(this).filter(app => {
                        const windows = app.get_windows();
                        return windows.length === 0 || !windows.every(isFrog);
                    });
                },
            })),
        ];
        for (const window of global.display.list_all_windows())
            this._track(window);
        this._lastFocus = global.display.focus_window;
        if (this._lastFocus && isFrog(this._lastFocus))
            this._lastFocus = null;
        this._displaySignals = [
            global.display.connect('window-created', (display, window) => this._track(window)),
            global.display.connect('restacked', () => this._changed()),
            global.display.connect('notify::focus-window', () => this._keepFocus()),
        ];
        this._workspaceSignals = [
            global.workspace_manager.connect('active-workspace-changed', () => this._changed()),
        ];

        this._object = Gio.DBusExportedObject.wrapJSObject(INTERFACE_XML, this);
        this._object.export(Gio.DBus.session, OBJECT_PATH);
        this._ownerSignal = Gio.DBus.session.signal_subscribe('org.freedesktop.DBus',
            'org.freedesktop.DBus', 'NameOwnerChanged', '/org/freedesktop/DBus', null,
            Gio.DBusSignalFlags.NONE, (connection, sender, path, iface, signal, parameters) => {
                const [name, , owner] = parameters.deepUnpack();
                if (owner === '')
                    this._forgetCaller(name);
            });
        this._name = Gio.bus_own_name_on_connection(Gio.DBus.session, BUS_NAME,
            Gio.BusNameOwnerFlags.NONE, null, null);
    }

    disable() {
        Gio.bus_unown_name(this._name);
        Gio.DBus.session.signal_unsubscribe(this._ownerSignal);
        this._object.unexport();
        this._object = null;
        for (const unpatch of this._unpatch)
            unpatch();
        this._unpatch = [];
        this._patched.clear();
        if (this._pending) {
            GLib.source_remove(this._pending);
            this._pending = 0;
        }
        for (const id of this._displaySignals)
            global.display.disconnect(id);
        for (const id of this._workspaceSignals)
            global.workspace_manager.disconnect(id);
        for (const [window, ids] of this._windows) {
            for (const id of ids)
                window.disconnect(id);
            // Kept above and on every workspace by us alone: an ordinary window again.
            if (isFrog(window) && window.is_above())
                window.unmake_above();
            if (isFrog(window) && window.is_on_all_workspaces())
                window.unstick();
        }
        this._windows.clear();
        this._above.clear();
        for (const waiting of this._pids.values()) {
            if (Array.isArray(waiting))
                waiting.forEach(call => call(null));
        }
        this._pids.clear();
        this._lastFocus = null;
    }

    get Version() {
        return VERSION;
    }

    GetWindows() {
        const workspace = global.workspace_manager.get_active_workspace();
        const shown = global.display.list_all_windows().filter(window =>
            !window.minimized && !window.is_override_redirect() &&
            !TRANSIENT_TYPES.includes(window.get_window_type()) &&
            (window.is_on_all_workspaces() || window.get_workspace() === workspace) &&
            this._windows.has(window));
        return global.display.sort_windows_by_stacking(shown).map(window => {
            const frame = window.get_frame_rect();
            const pid = window.get_pid();
            return [window.get_id(), frame.x, frame.y, frame.width, frame.height,
                window.get_wm_class() ?? '', pid > 0 ? pid : 0];
        });
    }

    DoubleClickTime() {
        return new Gio.Settings({schema_id: 'org.gnome.desktop.peripherals.mouse'}).get_int('double-click');
    }

    PlaceFrogAsync([x, y, above], invocation) {
        this._callerPid(invocation.get_sender(), pid => {
            const frog = pid === null ? null : global.display.list_all_windows().find(window =>
                isFrog(window) && window.get_pid() === pid && this._windows.has(window));
            if (!frog) {
                invocation.return_dbus_error(`${INTERFACE}.Error.NoFrogWindow`,
                    'The caller shows no window of class TQuop');
                return;
            }
            this._above.set(frog, above);
            this._keepFrog(frog);
            frog.move_frame(true, x, y);
            invocation.return_value(null);
        });
    }

    // The caller's process id as the bus daemon knows it (asked once per connection).
    _callerPid(sender, then) {
        const known = this._pids.get(sender);
        if (typeof known === 'number') {
            then(known);
            return;
        }
        if (known) {
            known.push(then);
            return;
        }
        this._pids.set(sender, [then]);
        Gio.DBus.session.call('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus',
            'GetConnectionUnixProcessID', new GLib.Variant('(s)', [sender]), new GLib.VariantType('(u)'),
            Gio.DBusCallFlags.NONE, -1, null, (connection, result) => {
                let pid = null;
                try {
                    [pid] = connection.call_finish(result).deepUnpack();
                } catch (e) {
                    pid = null;
                }
                const waiting = this._pids.get(sender);
                if (!Array.isArray(waiting))
                    return; // disabled or gone meanwhile
                if (pid === null)
                    this._pids.delete(sender);
                else
                    this._pids.set(sender, pid);
                waiting.forEach(call => call(pid));
            });
    }

    _forgetCaller(name) {
        const waiting = this._pids.get(name);
        if (Array.isArray(waiting))
            return; // its answer empties the list
        this._pids.delete(name);
    }

    // A frog is in no switcher, overview or attention notice: the shell leaves out what skips the
    // taskbar. Each kind of window (Wayland, X11) has a prototype of its own, which holds the
    // property once looked up.
    _hideFrogs(window) {
        const prototype = Object.getPrototypeOf(window);
        if (this._patched.has(prototype))
            return;
        this._patched.add(prototype);
        this._unpatch.push(
            patch(prototype, 'skip_taskbar', original => ({
                get() {
                    return isFrog(this) || original.get.call(this);
                },
            })),
            patch(prototype, 'is_skip_taskbar', original => ({
                value() {
                    return isFrog(this) || original.value.call(this);
                },
            })));
    }

    _track(window) {
        if (this._windows.has(window))
            return;
        this._hideFrogs(window);
        const changed = () => this._changed();
        this._windows.set(window, [
            window.connect('position-changed', changed),
            window.connect('size-changed', changed),
            window.connect('notify::minimized', changed),
            window.connect('workspace-changed', changed),
            window.connect('notify::on-all-workspaces', changed),
            window.connect('notify::wm-class', () => {
                this._keepFrog(window);
                changed();
            }),
            window.connect('unmanaged', () => this._untrack(window)),
        ]);
        this._keepFrog(window);
        changed();
    }

    _untrack(window) {
        for (const id of this._windows.get(window) ?? [])
            window.disconnect(id);
        this._windows.delete(window);
        this._above.delete(window);
        if (this._lastFocus === window)
            this._lastFocus = null;
        this._changed();
    }

    // A frog keeps above ordinary windows unless it asked to be one of them, and stays with the
    // user on every workspace (as a frog on X11 does, drawn over all of them).
    _keepFrog(window) {
        if (!isFrog(window))
            return;
        const above = this._above.get(window) ?? true;
        if (above && !window.is_above())
            window.make_above();
        else if (!above && window.is_above())
            window.unmake_above();
        if (!window.is_on_all_workspaces())
            window.stick();
    }

    // A frog never holds the keyboard: a click on it (to drag it) gives focus back to the window
    // the user was in.
    _keepFocus() {
        const focus = global.display.focus_window;
        if (!focus || !isFrog(focus)) {
            this._lastFocus = focus;
            return;
        }
        const time = global.display.get_current_time_roundtrip();
        if (this._lastFocus && this._windows.has(this._lastFocus))
            this._lastFocus.focus(time);
        else
            global.display.unset_input_focus(time);
    }

    // Tells the frogs once the main loop is idle, however many changes came meanwhile.
    _changed() {
        if (this._pending || !this._object)
            return;
        this._pending = GLib.idle_add(GLib.PRIORITY_DEFAULT, () => {
            this._pending = 0;
            this._object?.emit_signal('WindowsChanged', null);
            return GLib.SOURCE_REMOVE;
        });
    }
}
