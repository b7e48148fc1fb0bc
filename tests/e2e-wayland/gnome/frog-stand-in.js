// A stand-in for a frog on GNOME, for the extension's own cases: one window of class TQuop and a
// caller of the extension from the same process (the extension tells frogs apart by process id).
// Reads lines from stdin: "place X Y above|ordinary" calls PlaceFrog and prints "placed" or the
// D-Bus error's name; "quit" ends it. Prints "shown" once its window is mapped and "pressed" on
// each press of a pointer button on it.
// Usage: gjs frog-stand-in.js BUS_NAME OBJECT_PATH INTERFACE
imports.gi.versions.Gtk = '3.0';
const {Gio, GLib, Gtk} = imports.gi;

const [busName, objectPath, iface] = ARGV;
// GTK takes a Wayland window's app id from the program's name.
GLib.set_prgname('TQuop');
Gtk.init(null);

const window = new Gtk.Window({title: 'Quop', decorated: false, default_width: 60, default_height: 40});
window.connect('map-event', () => {
    print('shown');
    return false;
});
window.connect('button-press-event', () => {
    print('pressed');
    return false;
});
window.add_events(imports.gi.Gdk.EventMask.BUTTON_PRESS_MASK);
window.show_all();

function place(x, y, above) {
    try {
        Gio.DBus.session.call_sync(busName, objectPath, iface, 'PlaceFrog',
            new GLib.Variant('(iib)', [x, y, above]), null, Gio.DBusCallFlags.NONE, -1, null);
        print('placed');
    } catch (e) {
        print(Gio.DBusError.get_remote_error(e) ?? e.message);
    }
}

const input = new Gio.DataInputStream({base_stream: new Gio.UnixInputStream({fd: 0})});
function readLine() {
    input.read_line_async(GLib.PRIORITY_DEFAULT, null, (stream, result) => {
        const [bytes] = stream.read_line_finish_utf8(result);
        const words = (bytes ?? 'quit').trim().split(/\s+/);
        if (words[0] === 'place')
            place(Number(words[1]), Number(words[2]), words[3] === 'above');
        if (words[0] === 'quit' || bytes === null) {
            Gtk.main_quit();
            return;
        }
        readLine();
    });
}
readLine();
Gtk.main();
