/* Starts a program and watches the X server for its top-level window: the
 * moment the window is mapped and the moment the program first draws into it,
 * both counted from just before the program's process is forked. Then, after a
 * settling time, reads the program's peak memory and processor time from
 * /proc and closes the window the way a window manager does on Alt+F4
 * (WM_DELETE_WINDOW).
 *
 *   firstshown [--settle MS] [--timeout S] [--hold] [--verbose] -- program [arguments]
 *
 * Prints one line of key=value pairs. With --hold it also prints
 * "pid=... window=0x..." once the window is drawn and keeps the program
 * running until its own standard input ends, counting the redraws meanwhile.
 * With --verbose every map and drawing of a watched window goes to stderr.
 *
 * The window is found without touching the program: every window created as a
 * child of the root window is watched for its map and for damage (the X
 * DAMAGE extension reports every drawing into it), and the one whose
 * _NET_WM_PID is the program's process is the program's window. The times are
 * taken from CLOCK_MONOTONIC when the watcher reads the event; the watcher
 * sleeps in poll() meanwhile, so what it adds is the X server's delivery of a
 * few events and one wake-up of this process, microseconds. */
#define _GNU_SOURCE
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <dirent.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMaxWindows = 64 };

struct watched {
    xcb_window_t window;
    xcb_damage_damage_t damage;
    double mapped_ms;     /* < 0 until mapped */
    double first_draw_ms; /* < 0 until drawn into after the map */
};

static struct watched windows[kMaxWindows];
static int window_count;
static struct timespec started;

static double elapsed_ms(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)(now.tv_sec - started.tv_sec) * 1e3 + (double)(now.tv_nsec - started.tv_nsec) / 1e6;
}

static struct watched *find_window(xcb_window_t window)
{
    for (int i = 0; i < window_count; ++i)
        if (windows[i].window == window)
            return &windows[i];
    return NULL;
}

static struct watched *find_damage(xcb_damage_damage_t damage)
{
    for (int i = 0; i < window_count; ++i)
        if (windows[i].damage == damage)
            return &windows[i];
    return NULL;
}

static xcb_atom_t intern(xcb_connection_t *x, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return atom;
}

static long window_pid(xcb_connection_t *x, xcb_window_t window, xcb_atom_t net_wm_pid)
{
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(x, xcb_get_property(x, 0, window, net_wm_pid, XCB_ATOM_CARDINAL, 0, 1), NULL);
    long pid = -1;
    if (reply && xcb_get_property_value_length(reply) == 4)
        pid = *(uint32_t *)xcb_get_property_value(reply);
    free(reply);
    return pid;
}

/* A value in kB from /proc/PID/status, or -1. */
static long status_kb(pid_t pid, const char *key)
{
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *file = fopen(path, "r");
    if (!file)
        return -1;
    long value = -1;
    size_t key_length = strlen(key);
    while (fgets(line, sizeof line, file))
        if (strncmp(line, key, key_length) == 0 && line[key_length] == ':')
            value = strtol(line + key_length + 1, NULL, 10);
    fclose(file);
    return value;
}

/* Processor time of all the program's threads, in nanoseconds (first field of schedstat). */
static long long cpu_ns(pid_t pid)
{
    char path[320];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR *tasks = opendir(path);
    if (!tasks)
        return -1;
    long long total = 0;
    struct dirent *task;
    while ((task = readdir(tasks))) {
        if (task->d_name[0] == '.')
            continue;
        snprintf(path, sizeof path, "/proc/%d/task/%s/schedstat", (int)pid, task->d_name);
        FILE *file = fopen(path, "r");
        long long run = 0;
        if (file && fscanf(file, "%lld", &run) == 1)
            total += run;
        if (file)
            fclose(file);
    }
    closedir(tasks);
    return total;
}

static void watch_new_window(xcb_connection_t *x, xcb_window_t window)
{
    if (window_count == kMaxWindows || find_window(window))
        return;
    struct watched *w = &windows[window_count++];
    w->window = window;
    w->damage = xcb_generate_id(x);
    w->mapped_ms = -1;
    w->first_draw_ms = -1;
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, window, XCB_CW_EVENT_MASK, &mask);
    xcb_damage_create(x, w->damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_flush(x);
}

static void usage(void)
{
    fprintf(stderr, "usage: firstshown [--settle MS] [--timeout S] [--hold] [--verbose] -- program [arguments]\n");
    exit(2);
}

int main(int argc, char **argv)
{
    int settle_ms = 1000;
    int timeout_s = 30;
    bool hold = false;
    bool verbose = false;
    int i = 1;
    for (; i < argc; ++i) {
        if (strcmp(argv[i], "--settle") == 0 && i + 1 < argc)
            settle_ms = atoi(argv[++i]);
        else if (strcmp(argv[i], "--timeout") == 0 && i + 1 < argc)
            timeout_s = atoi(argv[++i]);
        else if (strcmp(argv[i], "--hold") == 0)
            hold = true;
        else if (strcmp(argv[i], "--verbose") == 0)
            verbose = true;
        else if (strcmp(argv[i], "--") == 0) {
            ++i;
            break;
        } else
            usage();
    }
    if (i >= argc)
        usage();

    xcb_connection_t *x = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(x)) {
        fprintf(stderr, "firstshown: cannot open the display\n");
        return 2;
    }
    const xcb_query_extension_reply_t *damage_extension = xcb_get_extension_data(x, &xcb_damage_id);
    if (!damage_extension || !damage_extension->present) {
        fprintf(stderr, "firstshown: the X server has no DAMAGE extension\n");
        return 2;
    }
    free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), NULL));
    const uint8_t damage_notify = damage_extension->first_event + XCB_DAMAGE_NOTIFY;
    const xcb_atom_t net_wm_pid = intern(x, "_NET_WM_PID");
    const xcb_atom_t wm_protocols = intern(x, "WM_PROTOCOLS");
    const xcb_atom_t wm_delete_window = intern(x, "WM_DELETE_WINDOW");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t root_mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &root_mask);
    /* A round trip: the server watches the root window before the program starts. */
    free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), NULL));

    clock_gettime(CLOCK_MONOTONIC, &started);
    const pid_t pid = fork();
    if (pid < 0) {
        perror("firstshown: fork");
        return 2;
    }
    if (pid == 0) {
        /* A group of its own, so that whatever the program starts ends with it,
         * and an end with the watcher, should the watcher be killed. */
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(xcb_get_file_descriptor(x));
        execvp(argv[i], argv + i);
        _exit(127);
    }
    setpgid(pid, pid);

    struct watched *program = NULL;
    long long cpu_at_draw = -1;
    double settled_at = -1;
    long redraws = 0;
    bool input_open = hold;
    bool failed = false;
    struct pollfd fds[2] = {{.fd = xcb_get_file_descriptor(x), .events = POLLIN},
                            {.fd = STDIN_FILENO, .events = POLLIN}};
    for (;;) {
        xcb_generic_event_t *event;
        while ((event = xcb_poll_for_event(x))) {
            const double at = elapsed_ms();
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const xcb_create_notify_event_t *created = (const xcb_create_notify_event_t *)event;
                if (created->parent == root && !created->override_redirect)
                    watch_new_window(x, created->window);
            } else if (type == XCB_MAP_NOTIFY) {
                const xcb_map_notify_event_t *mapped = (const xcb_map_notify_event_t *)event;
                struct watched *w = mapped->event == mapped->window ? find_window(mapped->window) : NULL;
                if (w && w->mapped_ms < 0) {
                    w->mapped_ms = at;
                    if (verbose)
                        fprintf(stderr, "%9.3f ms: window 0x%x mapped\n", at, w->window);
                    if (!program && window_pid(x, w->window, net_wm_pid) == pid)
                        program = w;
                }
            } else if (type == damage_notify) {
                const xcb_damage_notify_event_t *damaged = (const xcb_damage_notify_event_t *)event;
                struct watched *w = find_damage(damaged->damage);
                if (w && w->mapped_ms >= 0 && w->first_draw_ms < 0)
                    w->first_draw_ms = at;
                if (w && verbose)
                    fprintf(stderr, "%9.3f ms: window 0x%x drawn, %dx%d at %d,%d of %dx%d\n", at, w->window,
                            damaged->area.width, damaged->area.height, damaged->area.x, damaged->area.y,
                            damaged->geometry.width, damaged->geometry.height);
                if (w && w == program && settled_at >= 0)
                    ++redraws;
                xcb_damage_subtract(x, damaged->damage, XCB_NONE, XCB_NONE);
                xcb_flush(x);
            }
            free(event);
        }
        if (xcb_connection_has_error(x)) {
            fprintf(stderr, "firstshown: lost the display\n");
            failed = true;
            break;
        }
        const double now = elapsed_ms();
        if (program && program->first_draw_ms >= 0 && cpu_at_draw < 0)
            cpu_at_draw = cpu_ns(pid);
        if (cpu_at_draw >= 0 && settled_at < 0 && now >= program->first_draw_ms + settle_ms) {
            settled_at = now;
            printf("map_ms=%.3f draw_ms=%.3f hwm_kb=%ld rss_kb=%ld cpu_at_draw_ms=%.3f cpu_settled_ms=%.3f",
                   program->mapped_ms, program->first_draw_ms, status_kb(pid, "VmHWM"), status_kb(pid, "VmRSS"),
                   (double)cpu_at_draw / 1e6, (double)cpu_ns(pid) / 1e6);
            if (hold)
                printf("\npid=%d window=0x%x\n", (int)pid, program->window);
            fflush(stdout);
        }
        if (settled_at >= 0 && !input_open)
            break;
        if (settled_at < 0 && now > timeout_s * 1e3) {
            fprintf(stderr, "firstshown: no window drawn within %d s\n", timeout_s);
            failed = true;
            break;
        }
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            fprintf(stderr, "firstshown: the program ended before its window was closed\n");
            kill(-pid, SIGKILL);
            return 1;
        }
        fds[1].fd = input_open && settled_at >= 0 ? STDIN_FILENO : -1;
        /* Short naps until the window is drawn, for the timeout and an early end;
         * while holding, the watcher itself should hardly ever wake. */
        if (poll(fds, 2, settled_at < 0 ? 10 : 1000) < 0 && errno != EINTR)
            break;
        if (fds[1].fd >= 0 && (fds[1].revents & (POLLIN | POLLHUP))) {
            char buffer[256];
            if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                input_open = false;
        }
    }

    const double held_ms = settled_at >= 0 ? elapsed_ms() - settled_at : 0;
    int status = 0;
    if (!failed && program) {
        xcb_client_message_event_t delete_window = {
            .response_type = XCB_CLIENT_MESSAGE,
            .format = 32,
            .window = program->window,
            .type = wm_protocols,
            .data.data32 = {wm_delete_window, XCB_CURRENT_TIME},
        };
        xcb_send_event(x, 0, program->window, XCB_EVENT_MASK_NO_EVENT, (const char *)&delete_window);
        xcb_flush(x);
        for (int waited = 0; waited < 1000 && waitpid(pid, &status, WNOHANG) == 0; ++waited)
            usleep(10000);
    }
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(-pid, SIGKILL);
        waitpid(pid, &status, 0);
        fprintf(stderr, "firstshown: the program did not end after its window was closed\n");
        failed = true;
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    printf(hold ? "redraws=%ld held_ms=%.0f exit=%d\n" : " redraws=%ld held_ms=%.0f exit=%d\n", redraws, held_ms, code);
    xcb_disconnect(x);
    return failed || code != 0 ? 1 : 0;
}
