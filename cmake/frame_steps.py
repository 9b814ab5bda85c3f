#!/usr/bin/env python3
"""Cuts the lines of the frame's steps out of the scene's sources, as they
stand in their files, so that what the explorer shows beside a step's picture
can never differ from the code that drew it. Run at build time:

  frame_steps.py SOURCE_DIR TABLE FRAME MASK HEADER SCRIPT SOURCE...

TABLE is the explorer's table of steps (explore/frame_steps.cpp): each row's
id and the scene function the step shows, by file and name. FRAME is the
frame's function, as FILE:NAME. Each step's line in it is marked
`// step: id`, in the table's order. A function is its signature on one line
in the first column, the `//` lines right above it, and the lines to its `}`
in the first column; a call in it is to the function of that name in its own
file, else to the one of that name outside an unnamed namespace in the
others. MASK, as FILE:NAME, is the function that writes the mask, which no
step shows: its lines are cut too, last, for the listing of the calls the
mask was written with. HEADER gets the lines for the program (explore/),
SCRIPT for the page.
"""

import json
import os
import re
import sys

MARK = re.compile(r"//\s*step:\s*(\S+)\s*$")
CALL = re.compile(r"\b([A-Za-z_]\w*)\s*\(")
ROW = re.compile(r'\{"([a-z]+)",\s*\{"([^"]+)",\s*"(\w+)"\}')


class Fault(Exception):
    pass


def code_of(line):
    """The line without its comment and string literals."""
    line = re.sub(r'"(\\.|[^"\\])*"', '""', line)
    return line.split("//", 1)[0]


def balanced(code):
    return code.count("(") == code.count(")")


def functions_in(file, lines):
    """Every function defined in a file: name, lines and whether it is local."""
    found = []
    local = False
    for i, line in enumerate(lines):
        if line == "namespace {":
            local = True
            continue
        if local and line.startswith("}") and "namespace" in line:
            local = False
            continue
        if not line or line[0] in " \t/#{}":
            continue
        code = code_of(line)
        call = CALL.search(code)
        if not call or code.rstrip().endswith(";"):
            continue
        name = call.group(1)
        if not balanced(code):
            raise Fault(f"{file}:{i + 1}: {name}'s signature goes on past its line; "
                        "the steps' lines are cut from a signature on one line")
        if i + 1 >= len(lines) or lines[i + 1] != "{":
            continue
        last = next((j for j in range(i + 2, len(lines)) if lines[j] == "}"), None)
        if last is None:
            raise Fault(f"{file}:{i + 1}: {name} has no '}}' in the first column to end it")
        first = i
        while first > 0 and lines[first - 1].startswith("//"):
            first -= 1
        found.append({"name": name, "file": file, "first": first + 1, "signature": i + 1,
                      "last": last + 1, "local": local,
                      "text": "".join(l + "\n" for l in lines[first:last + 1])})
    return found


def the_one(defs, file, name, wanted_by):
    named = [d for d in defs if d["file"] == file and d["name"] == name]
    if not named:
        raise Fault(f"{file} has no function {name} ({wanted_by})")
    if len(named) > 1:
        lines = " and ".join(str(d["signature"]) for d in named)
        raise Fault(f"{file} defines {name} more than once, at lines {lines} ({wanted_by}): "
                    "which one a step shows is ambiguous")
    return named[0]


def called(defs, caller):
    """The scene functions a function calls, in order, each once."""
    out = []
    body = caller["text"].split("\n")[caller["signature"] - caller["first"] + 1:]
    for line in body:
        for name in CALL.findall(code_of(line)):
            own = [d for d in defs if d["file"] == caller["file"] and d["name"] == name]
            if own:
                target = the_one(defs, caller["file"], name, f"called by {caller['name']}")
            else:
                others = [d for d in defs if d["name"] == name and not d["local"]]
                if len(others) > 1:
                    where = " and ".join(f"{d['file']}:{d['signature']}" for d in others)
                    raise Fault(f"{caller['file']}: {caller['name']} calls {name}, which "
                                f"{where} both define")
                if not others:
                    continue  # GL's or GLU's
                target = others[0]
            if target not in out and target is not caller:
                out.append(target)
    return out


def table_rows(path, text):
    """Each row's id and the function it shows, by file and name, in order."""
    start = text.find("frameStepRows[] = {")
    end = text.find("\n};", start)
    if start < 0 or end < 0:
        raise Fault(f"{path}: no table frameStepRows[] = {{ ... }};")
    body = text[start + len("frameStepRows[] = {"):end]
    rows = [(m.group(1), m.group(2), m.group(3), text.count("\n", 0, start + m.start()) + 1)
            for m in ROW.finditer(body)]
    # Every row, the braces of its first level counted outside the strings.
    depth = 0
    count = 0
    for piece in re.split(r'"(?:\\.|[^"\\])*"', body):
        for c in piece:
            count += c == "{" and depth == 0
            depth += (c == "{") - (c == "}")
    if len(rows) != count:
        raise Fault(f"{path}: each row of frameStepRows starts "
                    '{"id", {"scene/file.cpp", "function"}, ...')
    return rows


def step_marks(frame):
    marks = []
    lines = frame["text"].split("\n")
    for k, line in enumerate(lines):
        mark = MARK.search(line)
        if not mark:
            continue
        number = frame["first"] + k
        code = code_of(line).strip()
        if not code.endswith(";") or not balanced(code):
            raise Fault(f"{frame['file']}:{number}: the line marked for step "
                        f"'{mark.group(1)}' holds only part of its statement; "
                        "a step's line holds its whole call")
        marks.append((mark.group(1), number))
    return marks


def cut(source_dir, table, frame_at, mask_at, sources):
    lines_of = {}
    defs = []
    for file in sources:
        with open(os.path.join(source_dir, file), encoding="utf-8") as f:
            lines_of[file] = f.read().split("\n")
        defs += functions_in(file, lines_of[file])
    for file in sources:
        for i, line in enumerate(lines_of[file]):
            if MARK.search(line) and not any(
                    d["file"] == file and d["first"] <= i + 1 <= d["last"] and
                    f"{d['file']}:{d['name']}" == frame_at for d in defs):
                raise Fault(f"{file}:{i + 1}: a step's mark outside {frame_at}")
    frame_file, frame_name = frame_at.split(":")
    frame = the_one(defs, frame_file, frame_name, "the frame")
    with open(os.path.join(source_dir, table), encoding="utf-8") as f:
        rows = table_rows(table, f.read())
    marks = step_marks(frame)
    if [r[0] for r in rows] != [m[0] for m in marks]:
        raise Fault(f"{frame_file} marks the steps {', '.join(m[0] for m in marks) or 'none'} "
                    f"(lines {', '.join(str(m[1]) for m in marks)}), {table} has the rows "
                    f"{', '.join(r[0] for r in rows)}: the same steps in the same order")

    functions = [frame]
    steps = []
    for (step_id, file, name, row_line), (_, marked) in zip(rows, marks):
        if file not in lines_of:
            raise Fault(f"{table}:{row_line}: step '{step_id}' shows {name} in {file}, "
                        "which is not one of the scene's sources")
        shows = the_one(defs, file, name, f"step '{step_id}', {table}:{row_line}")
        shown = [(frame, 0)]

        def follow(function, depth):
            if any(f is function for f, _ in shown):
                return
            shown.append((function, depth))
            for inner in called(defs, function):
                follow(inner, depth + 1)

        follow(shows, 1)
        for function, _ in shown:
            if not any(f is function for f in functions):
                functions.append(function)
        steps.append({"id": step_id, "marked": marked,
                      "shown": [[next(i for i, f in enumerate(functions) if f is function), depth]
                                for function, depth in shown]})
    mask_file, mask_name = mask_at.split(":")
    mask = the_one(defs, mask_file, mask_name, "the mask")
    if any(f is mask for f in functions):
        raise Fault(f"{mask_at} is shown by a step; the mask's function is the one no step shows")
    functions.append(mask)
    return functions, steps


def c_string(text):
    return json.dumps(text)


def header(functions, steps):
    rows = "".join(
        f"    {{{c_string(f['name'])}, {c_string(f['file'])}, {f['first']}, {f['signature']}, "
        f"{f['last']},\n     {c_string(f['text'])}}},\n" for f in functions)
    shown = "".join(f"    {{{n + 1}, {i}, {depth}}},\n"
                    for n, step in enumerate(steps) for i, depth in step["shown"])
    marked = ", ".join(str(step["marked"]) for step in steps)
    ids = ", ".join(c_string(step["id"]) for step in steps)
    return f"""#pragma once

// Made at build time by cmake/frame_steps.py from the scene's sources and the
// explorer's table of steps: the lines of each of the frame's steps, as they
// stand in their files.

struct SourceFunction {{
    const char* name;
    const char* file;   // from the project's root
    int firstLine;      // its first line (its comment's, if it has one)
    int signatureLine;  // the line that names it
    int lastLine;       // its closing brace
    const char* text;   // the lines, each ending in a newline
}};

// What a step shows: the frame's function at depth 0, the function the
// step's line runs at 1, and what that calls at 2, and so on, in the order a
// reader follows each call down before the next.
struct StepFunction {{
    int step;      // 1 to frameStepCount
    int function;  // into sourceFunctions
    int depth;
}};

inline constexpr int frameStepCount = {len(steps)};
inline constexpr const char* frameStepIds[] = {{{ids}}};
// Each step's line in the frame's function (sourceFunctions[0]).
inline constexpr int frameStepLines[] = {{{marked}}};
inline constexpr SourceFunction sourceFunctions[] = {{
{rows}}};
// The function that writes the mask, which no step shows: the last.
inline constexpr int maskFunction = {len(functions) - 1};
inline constexpr StepFunction frameStepFunctions[] = {{
{shown}}};
"""


def script(functions, steps):
    data = {"functions": [{k: f[k] for k in ("name", "file", "first", "signature", "last",
                                              "text")} for f in functions],
            "steps": steps, "mask": len(functions) - 1}
    return ("// Made at build time by cmake/frame_steps.py from the scene's sources: the\n"
            "// lines of each function the frame's steps show, as they stand in their\n"
            "// files, and for each step its line of the frame's function and what it\n"
            "// shows, [function, depth], the frame's function first; the function\n"
            "// that writes the mask last (mask).\n"
            f"window.frameStepSource = {json.dumps(data, indent=1)};\n")


def write_if_changed(path, text):
    # Left alone when nothing changed, so that nothing is rebuilt for it.
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv):
    if len(argv) < 8:
        print(__doc__, file=sys.stderr)
        return 2
    source_dir, table, frame_at, mask_at, header_path, script_path = argv[1:7]
    try:
        functions, steps = cut(source_dir, table, frame_at, mask_at, argv[7:])
    except Fault as fault:
        print(f"frame_steps: {fault}", file=sys.stderr)
        return 1
    write_if_changed(header_path, header(functions, steps))
    write_if_changed(script_path, script(functions, steps))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
