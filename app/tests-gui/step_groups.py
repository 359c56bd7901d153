# The steps of an outside run as its driver's arguments name them: a group's name (a module of
# the package) stands for all its steps, a step's name for that step.
import importlib
import sys


def chosen_steps(package, groups, names):
    """The steps (name, function) the names choose, in the order of the groups and of each group's
    steps (its module's STEPS); every step when no name is given. An unknown name ends the run
    (exit code 2), listing the groups and their steps."""
    steps = {group: importlib.import_module(package + "." + group).STEPS for group in groups}
    every = [(name, step) for group in groups for name, step in steps[group]]
    chosen = set()
    unknown = []
    for name in names:
        if name in steps:
            chosen.update(step_name for step_name, _ in steps[name])
        elif name in dict(every):
            chosen.add(name)
        else:
            unknown.append(name)
    if unknown:
        print("unknown group(s) or step(s) %s; the groups are %s" % (unknown, {g: [n for n, _ in steps[g]]
                                                                              for g in groups}))
        sys.exit(2)
    return [(name, step) for name, step in every if name in chosen or not names]
