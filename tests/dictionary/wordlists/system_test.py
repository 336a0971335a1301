"""Every path of the machine the generator reads goes through
system.installed(), so the tests' redirection of ZW_SYSTEM_ROOT reaches it."""

import ast
import glob
import importlib.util
import os

from fixture import MODULES, SOURCE_ROOT, TOOLS, failures, finish
from wordlists import system

# Every absolute path in the generator's code is inside an installed() call.
sources = [os.path.join(TOOLS, "make-dictionaries.py")]
for path in sources + sorted(glob.glob(os.path.join(TOOLS, "wordlists", "**", "*.py"), recursive=True)):
    with open(path, encoding="utf-8") as f:
        tree = ast.parse(f.read())
    parents = {child: node for node in ast.walk(tree) for child in ast.iter_child_nodes(node)}
    for node in ast.walk(tree):
        if isinstance(node, ast.Constant) and isinstance(node.value, str) and node.value[:2] in ("~/",) + tuple(
                "/" + c for c in "abcdefghijklmnopqrstuvwxyz"):
            outer = node
            while outer in parents and not (isinstance(outer, ast.Call) and getattr(outer.func, "id", "") == "installed"):
                outer = parents[outer]
            if outer not in parents:
                failures.append(f"{os.path.relpath(path, TOOLS)}:{node.lineno}: {node.value!r} is read without "
                                "installed()")


def held_paths(value):
    if isinstance(value, str):
        return [value] if os.path.isabs(value) else []
    if isinstance(value, (list, tuple)):
        return [p for item in value for p in held_paths(item)]
    return []


# No module value or function default holds a path outside the source tree
# and the redirected folder.
spec = importlib.util.spec_from_file_location("generator", os.path.join(TOOLS, "make-dictionaries.py"))
generator = importlib.util.module_from_spec(spec)
spec.loader.exec_module(generator)
for module in [generator] + MODULES:
    for name, value in vars(module).items():
        for held in held_paths(value) + [p for d in getattr(value, "__defaults__", None) or () for p in held_paths(d)]:
            if held not in (SOURCE_ROOT, system.SYSTEM_ROOT) and not held.startswith(
                    (SOURCE_ROOT + os.sep, system.SYSTEM_ROOT + os.sep)):
                failures.append(f"{module.__name__}.{name} holds {held!r}, outside the redirected folder")

finish()
