#!/usr/bin/env python3
"""Writes tests/e2e/dive-playthrough.con, the dive played as a player plays it, and on request
the same dive with a game controller alone.

    tests/e2e/dive-playthrough.py            writes the script next to this file
    tests/e2e/dive-playthrough.py --check    fails unless the written script is the one the route gives
    tests/e2e/dive-playthrough.py --pad FILE writes the controller's script to FILE (make test
                                             runs it from the build folder)

It plays the whole dive: every node in order along the way the route's own test walks, the
checkpoints on the way, the cabin fire with a death in its flames and a continue from the
checkpoint, then the fire fought with the extinguisher, the current that throws the sub on,
the creature's eye in a picture and its strike, the ending, the end screen and the menu.

The sub drifts: thrust builds speed slowly and the speed dies away slowly after the button is
let go, so a fixed length of holding a button misses as soon as a speed or a node moves. This
generator reads the route (the nodes, checkpoints and event volumes in the scene files) and the
sub's own figures (thrust, caps, decay), plays each manoeuvre through the same motion model,
and writes where on the cabin readouts to let go of the button. The script then steers by what
the instruments say, as a player does: hold Use on a button until the heading or the x or y
readout reaches the figure, let go, and wait until the sub is still.

Long stretches (building speed, coasting to a stop) run in long frames, the rest at the
script's own frame time; the model plays the same frames.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")
OUT = os.path.join(HERE, "dive-playthrough.con")

DT = 0.05      # the script's frame time (--dt)
LONG = 0.25    # a long frame
MARGIN = 1.5   # seconds of ordinary frames kept before each let-go and each stop
SNAP = 0.005   # readouts are rounded to hundredths
MIN_TURN = 60  # degrees: a turn this long reaches the full rate before it lets go


def load(name):
    with open(os.path.join(ASSETS, "templates", name + ".json")) as f:
        return json.load(f)


def objects(tree, parent=(0.0, 0.0, 0.0), path=""):
    """Every object of a template with its path and world position (templates here carry no
    turned or scaled parents)."""
    for o in tree.get("children", []):
        p = o.get("position", [0, 0, 0])
        at = (parent[0] + p[0], parent[1] + p[1], parent[2] + p[2])
        here = (path + "/" if path else "") + o["name"]
        yield here, at, o
        yield from objects(o, at, here)


def component(o, kind):
    for c in o.get("components", []):
        if c.get("type") == kind:
            return c
    return None


class Route:
    def __init__(self):
        outside = load("OutsideWorld")
        root = outside["name"]
        self.checkpoints = []
        for path, at, o in objects(outside, path=root):
            if o["name"] == "FakeSub":
                sub = component(o, "SubController")
                self.start = (at[0], at[2])
                self.heading = (o.get("rotation") or [0, 0, 0])[1] % 360
                self.accel = sub["AccelSpeed"]
                self.turn_accel = sub["RotateAccelSpeed"]
                self.max_speed = sub["MaxMoveSpeed"]
                self.max_turn = sub["MaxRotSpeed"]
                self.decay = sub["DirectionDecay"]
                self.turn_decay = sub["RotationDecay"]
            if component(o, "CheckpointTriggerScript"):
                self.checkpoints.append((path, (at[0], at[2])))
        nodes = load("SurveyNodes")
        self.nodes = []
        for path, at, o in objects(nodes, path=nodes["name"]):
            n = component(o, "NodeScript")
            if n and o.get("tag") == "NodeTag":
                self.nodes.append((path, (at[0], at[2]), n["PictureAngle"] % 360))
        triggers = load("WorldTriggers")
        self.fire = None
        self.eye = None
        self.teleports = []
        for path, at, o in objects(triggers, path=triggers["name"]):
            box = component(o, "BoxCollider")
            if component(o, "MonsterEyeTriggerScript"):
                self.eye = ((at[0], at[2]), box, o)
            if component(o, "FireTriggerScript"):
                self.fire = (path, (at[0], at[2]), box, o)
            t = component(o, "TeleportTriggerScript")
            if t:
                self.teleports.append((path, (at[0], at[2]), box, o, tuple(t["TeleportCoors"])))
        # The way a careful pilot takes between the nodes: the file the route's own test walks.
        with open(os.path.join(HERE, "..", "fixtures", "survey-route.json")) as f:
            self.way = [(float(x), float(z), int(n)) for x, z, n in json.load(f)["way"]]
        self.checkpoint_boxes = {}
        for path, at, o in objects(outside, path=root):
            if component(o, "CheckpointTriggerScript"):
                self.checkpoint_boxes[path] = (at[0], at[2]), component(o, "BoxCollider"), o
        with open(os.path.join(ASSETS, "scenes", "MainScene.json")) as f:
            scene = json.load(f)
        for o in scene["objects"]:
            m = component(o, "NodeManagerScript")
            if m:
                self.position_error = m["PositionError"]
                self.angle_error = m["AngleError"]


def inside(point, centre, box, obj):
    """Whether a map point lies in a trigger box turned about the vertical axis."""
    yaw = math.radians((obj.get("rotation") or [0, 0, 0])[1])
    dx, dz = point[0] - centre[0], point[1] - centre[1]
    # The box's own axes: its x is the world x turned by yaw (clockwise seen from above).
    lx = dx * math.cos(yaw) - dz * math.sin(yaw)
    lz = dx * math.sin(yaw) + dz * math.cos(yaw)
    size = box.get("size", [1, 1, 1])
    return abs(lx) <= size[0] / 2 and abs(lz) <= size[2] / 2


def frange(a, b, step):
    out, v = [], a
    while v <= b:
        out.append(v)
        v += step
    return out


def fmt(v):
    return f"{v:06.2f}"


def frames(seconds, step):
    return max(0, int(seconds / step))



def hold_plan(total, amount):
    """The frames of a hold whose travel and coast add up to `amount`: first found in ordinary
    frames alone, then with the hold's start in long frames and its end in ordinary ones.
    Returns how many long frames and how many ordinary ones."""
    fine = next(f for f in range(2, 100000) if total([DT] * f) >= amount)
    long_frames = frames(fine * DT - MARGIN, LONG)
    fine = next(f for f in range(2, 100000) if total([LONG] * long_frames + [DT] * f) >= amount)
    return long_frames, fine


class Pilot:
    """The sub as the motion model moves it, and the lines that steer it."""

    def __init__(self, route, out):
        self.r = route
        self.out = out
        self.x, self.z = route.start
        self.h = route.heading
        self.legs = 0
        self.track = []

    def line(self, text=""):
        self.out.append(text)

    # -- turning -------------------------------------------------------------------------

    def turn_frames(self, plan):
        """Plays a turn: plan is a list of frame lengths with Use held (the first is the press,
        which moves nothing); returns the heading change after each frame and the rate left."""
        # As the sub does it in a frame: turn at the rate it has, let the rate die down, then
        # take the button's push (the push of the frame shows in the next one).
        w, a, seen = 0.0, 0.0, []
        for i, dt in enumerate(plan):
            a += w * dt * 360
            w = max(0.0, w - self.r.turn_decay * dt)
            if i > 0:
                w = min(w + dt * self.r.turn_accel, self.r.max_turn)
            seen.append(a)
        return seen, w

    def coast_turn(self, w):
        a, t = 0.0, 0.0
        while w > 1e-5:
            a += w * DT * 360
            w = max(0.0, w - self.r.turn_decay * DT)
            t += DT
        return a, t

    def turn_to(self, target, why, exact=True):
        delta = (target - self.h) % 360
        right = delta <= 180
        amount = delta if right else 360 - delta
        if amount < 0.5:
            return
        if exact and amount < MIN_TURN:
            # A short turn never reaches the full rate, and then where it ends depends on where
            # it began: swing the other way first, so that the turn onto the heading is a long
            # one at the full rate and lands where the readout says.
            away = (self.h - (MIN_TURN - amount) * (1 if right else -1)) % 360
            self.turn_to(away, f"{why}: a swing the other way first", exact=False)
            self.turn_to(target, why)
            return
        # Hold long enough that the turn and its coast add up to the amount.
        def total(plan):
            seen, w = self.turn_frames(plan)
            return seen[-1] + self.coast_turn(w)[0]

        long_frames, fine = hold_plan(total, amount)
        plan = [LONG] * long_frames + [DT] * fine
        seen, w = self.turn_frames(plan)
        # The readout shows the heading of the frame before, so let go once it shows that of
        # the last held frame but one.
        shown = seen[-2] if len(seen) > 1 else 0.0
        sign = 1 if right else -1
        let_go = (self.h + sign * (shown - SNAP)) % 360
        button = "TurnRight" if right else "TurnLeft"
        coast, coast_time = self.coast_turn(w)
        self.line(f"# {why}: to {'starboard' if right else 'port'} {amount:.1f} degrees onto {target:.1f}")
        self.line(f"aim Cabin/Console/{button}")
        self.line("physical press mouse left")
        if long_frames:
            self.line(f"frame {LONG} {long_frames}")
        # Headings as they run on, without the wrap at north.
        # What the readout shows at the first look after the long frames (a frame behind).
        before = self.h + sign * (seen[long_frames - 2] if long_frames >= 2 else 0.0)
        after = self.h + sign * shown
        if (right and before < 360 <= after) or (not right and before >= 0 > after):
            # The heading passes north while watched: first the wrap, then the figure.
            if right:
                self.line(f'wait FakeSub SubController.Angle.text < "090.00" {fine + 40}')
            else:
                self.line(f'wait FakeSub SubController.Angle.text > "270.00" {fine + 40}')
        op = ">=" if right else "<="
        self.line(f'wait FakeSub SubController.Angle.text {op} "{fmt(let_go)}" {fine + 40}')
        self.line("physical release mouse left")
        self.stop_turning(coast_time)
        self.h = (self.h + sign * (seen[-1] + coast)) % 360

    def trim(self, target):
        """Short pushes toward the heading, first to one side, then to the other: the model
        misses by a degree or two, and a push the readout says is not needed never happens
        (the button is let go before a frame runs). Near north, the push away from it comes
        first, so that no push ever has to go the long way round."""
        ahead = f'"{fmt((target - TRIM) % 360)}"'
        behind = f'"{fmt((target + TRIM) % 360)}"'
        right = ["aim Cabin/Console/TurnRight", "physical press mouse left"]
        if target < 20:
            right.append('wait FakeSub SubController.Angle.text < "180.00" 200')
        right += [f"wait FakeSub SubController.Angle.text >= {ahead} 200", "physical release mouse left"]
        left = ["aim Cabin/Console/TurnLeft", "physical press mouse left"]
        if target > 340:
            left.append('wait FakeSub SubController.Angle.text > "180.00" 200')
        left += [f"wait FakeSub SubController.Angle.text <= {behind} 200", "physical release mouse left"]
        still = "wait FakeSub SubController.RotateVector ~= [0, 0, 0] 0.00001 200"
        for push in ((left, right) if target > 340 else (right, left)):
            for line in push:
                self.line(line)
            self.line(still)
        self.h = target

    def stop_turning(self, coast_time):
        long_frames = frames(coast_time - MARGIN, LONG)
        if long_frames:
            self.line(f"frame {LONG} {long_frames}")
        self.line(f"wait FakeSub SubController.RotateVector ~= [0, 0, 0] 0.00001 {int(MARGIN / DT) + 80}")

    # -- driving -------------------------------------------------------------------------

    def drive_frames(self, plan):
        v, d, seen = 0.0, 0.0, []
        for i, dt in enumerate(plan):
            d += v * dt
            v = max(0.0, v - self.r.decay * dt)
            if i > 0:
                v = min(v + self.r.accel * dt, self.r.max_speed)
            seen.append(d)
        return seen, v

    def coast_drive(self, v):
        d, t = 0.0, 0.0
        while v > 1e-5:
            d += v * DT
            v = max(0.0, v - self.r.decay * DT)
            t += DT
        return d, t

    def drive_to(self, goal, why):
        dx, dz = goal[0] - self.x, goal[1] - self.z
        dist = math.hypot(dx, dz)
        if dist < 0.5:
            return
        bearing = math.degrees(math.atan2(dx, dz)) % 360
        self.turn_to(bearing, f"{why}: onto the bearing")
        hx, hz = math.sin(math.radians(self.h)), math.cos(math.radians(self.h))
        def total(plan):
            seen, v = self.drive_frames(plan)
            return seen[-1] + self.coast_drive(v)[0]

        long_frames, fine = hold_plan(total, dist)
        plan = [LONG] * long_frames + [DT] * fine
        seen, v = self.drive_frames(plan)
        shown = seen[-2] if len(seen) > 1 else 0.0
        coast, coast_time = self.coast_drive(v)
        # Watch the readout that changes the most on this leg.
        if abs(hx) >= abs(hz):
            readout, along, sign = "xCoors", self.x, 1 if hx > 0 else -1
            let_go = self.x + hx * shown
        else:
            readout, along, sign = "yCoors", self.z, 1 if hz > 0 else -1
            let_go = self.z + hz * shown
        if let_go < 0 or along < 0:
            raise SystemExit("the readouts compare as text and the route goes below zero")
        op = ">=" if sign > 0 else "<="
        let_go -= sign * SNAP
        self.line(f"# {why}: ahead {dist:.1f} units to x {goal[0]:.1f}, y {goal[1]:.1f}")
        self.line("aim Cabin/Console/Forward")
        self.line("physical press mouse left")
        if long_frames:
            self.line(f"frame {LONG} {long_frames}")
        if v < self.r.max_speed - 1e-3:
            # A short leg lets go before full speed, and then a readout figure would carry a
            # misplaced start on twice over into the coast: hold for the time instead.
            self.line(f"step {fine}")
        else:
            self.line(f'wait FakeSub SubController.{readout}.text {op} "{fmt(let_go)}" {fine + 60}')
        self.line("physical release mouse left")
        long_frames = frames(coast_time - MARGIN, LONG)
        if long_frames:
            self.line(f"frame {LONG} {long_frames}")
        self.line(f"wait FakeSub SubController.MoveVector ~= [0, 0, 0] 0.00001 {int(MARGIN / DT) + 80}")
        travelled = seen[-1] + coast
        self.track = [(self.x + hx * t, self.z + hz * t) for t in frange(0, travelled, 0.5)]
        self.x += hx * travelled
        self.z += hz * travelled
        self.legs += 1

    def expect_near(self, goal, tolerance):
        self.line(f"expect FakeSub transform.position ~= [{goal[0]:.2f}, -40, {goal[1]:.2f}] {tolerance}")

    def crosses_current(self, goal):
        """The teleporting current the straight way to goal runs into, if any: (trigger, how
        far along the way it is entered)."""
        dx, dz = goal[0] - self.x, goal[1] - self.z
        dist = math.hypot(dx, dz)
        for t in self.r.teleports:
            for d in frange(0, dist + 1, 0.1):
                p = (self.x + dx / dist * d, self.z + dz / dist * d)
                if inside(p, t[1], t[2], t[3]):
                    return t, d
        return None

    def drive_through_current(self, towards, then, current, why):
        """Drives on the bearing of `towards` into the current, which throws the sub to its
        landing place with its speed; lets go early enough that it coasts on to `then`."""
        path, centre, box, obj, landing = current
        dx, dz = towards[0] - self.x, towards[1] - self.z
        bearing = math.degrees(math.atan2(dx, dz)) % 360
        self.turn_to(bearing, f"{why}: onto the bearing")
        hx, hz = math.sin(math.radians(self.h)), math.cos(math.radians(self.h))

        def play(plan):
            x, z, v, thrown, shown, at_let_go = self.x, self.z, 0.0, False, [], None
            for i, dt in enumerate(plan + [DT] * 4000):
                x, z = x + hx * v * dt, z + hz * v * dt
                v = max(0.0, v - self.r.decay * dt)
                if 0 < i < len(plan):
                    v = min(v + self.r.accel * dt, self.r.max_speed)
                shown.append((x, z))
                if not thrown and inside((x, z), centre, box, obj):
                    x, z, thrown = landing[0], landing[1], True
                    if i < len(plan):
                        return None
                if i >= len(plan) and v <= 1e-5:
                    return (x, z), shown[len(plan) - 2], thrown
            return None

        best = None
        for fine in range(2, 4000):
            got = play([DT] * fine)
            if got is None:
                break
            end, _, thrown = got
            if thrown and (best is None or math.dist(end, then) < math.dist(best[1], then)):
                best = (fine, end)
        fine = best[0]
        long_frames = frames(fine * DT - MARGIN, LONG)
        fine = min(range(2, 4000), key=lambda f: math.dist(play([LONG] * long_frames + [DT] * f)[0], then)
                   if play([LONG] * long_frames + [DT] * f) else 1e9)
        end, shown, _ = play([LONG] * long_frames + [DT] * fine)
        if abs(hx) >= abs(hz):
            readout, sign, let_go = "xCoors", 1 if hx > 0 else -1, shown[0]
        else:
            readout, sign, let_go = "yCoors", 1 if hz > 0 else -1, shown[1]
        op = ">=" if sign > 0 else "<="
        let_go -= sign * SNAP
        self.line(f"# {why}: ahead into the current, which throws the sub on to x {then[0]:.1f}, y {then[1]:.1f}")
        self.line("aim Cabin/Console/Forward")
        self.line("physical press mouse left")
        if long_frames:
            self.line(f"frame {LONG} {long_frames}")
        self.line(f'wait FakeSub SubController.{readout}.text {op} "{fmt(let_go)}" {fine + 60}')
        self.line("physical release mouse left")
        self.line(f"wait {path} TeleportTriggerScript.MyData.Did == true 600")
        self.line(f"wait FakeSub SubController.MoveVector ~= [0, 0, 0] 0.00001 800")
        self.track = [(self.x + hx * t, self.z + hz * t) for t in frange(0, 40, 0.5)]
        self.track += [(landing[0] + (end[0] - landing[0]) * t, landing[1] + (end[1] - landing[1]) * t)
                       for t in frange(0, 1, 0.05)]
        self.x, self.z = end


def main():
    route = Route()
    out = []
    pilot = Pilot(route, out)
    L = pilot.line
    L("#! flags --dt 0.05")
    L("# The dive as a player plays it, written by dive-playthrough.py from the route: a new dive from")
    L("# the title, the intro, the opening with the radio; steering only by aiming at the cabin")
    L("# buttons and holding the left mouse button (Use) until the readouts show the figure; every")
    L("# node photographed with the shutter; the cabin fire, first a death in its flames and a")
    L("# continue from the last checkpoint, then the fire fought with the extinguisher; the current,")
    L("# the eye and the creature's strike; the ending, the end screen and back to the menu.")
    L("# Each milestone is checked where it happens.")
    L("step 2")
    L("physical tap key Return")
    L("step 2")
    L("wait ContinueCanvas UIGroup.alpha == 1 400")
    L("physical tap key Return")
    L("step 2")
    L("expect @SubController name == \"FakeSub\"")
    L("# The radio: static and pips, then the words.")
    L('wait PlayerUI/Captions CaptionScript.Shown == "[Radio static, two pips]" 20')
    L("expect PlayerEventManager PlayerEventScript.MyData.DidFirstMusic == true")
    L("wait PlayerEventManager PlayerEventScript.MyData.DoingFirstPause == false 600")
    L("# Chart and briefing once each, as the hint asks.")
    L("physical tap key M")
    L("step 2")
    L("expect PlayerUI/MapCanvas UIGroup.alpha == 1")
    L("physical tap key M")
    L("step 2")
    L("physical tap key B")
    L("step 2")
    L("physical tap key B")
    L("step 2")
    L("expect PlayerEventManager PlayerEventScript.MyData.PressedMap == true")
    L("expect PlayerEventManager PlayerEventScript.MyData.PressedBriefing == true")

    fire_done = False
    eye_waiting = False
    died = False
    taken = set()
    last_cp = None
    nodes = {k + 1: node for k, node in enumerate(route.nodes)}
    way = route.way[1:]  # the first point is the start
    k = 0
    while k < len(way):
        x, z, node = way[k]
        goal = (x, z)
        name = nodes[node][0].split("/")[-1] if node else f"turn at x {x:g}, y {z:g}"
        L("")
        current = pilot.crosses_current(goal)
        if current and k + 1 < len(way):
            pilot.drive_through_current(goal, way[k + 1][:2], current[0], name)
            k += 1
            continue
        pilot.drive_to(goal, name)
        if route.eye and any(inside(p, *route.eye) for p in pilot.track):
            eye_waiting = True
        for cp, (centre, box, obj) in route.checkpoint_boxes.items():
            if cp not in taken and any(inside(p, centre, box, obj) for p in pilot.track):
                L(f"expect {cp} CheckpointTriggerScript.MyData.Did == true")
                L(f"expect FakeSub SubController.LastCheckpointPosition ~= [{centre[0]:.2f}, -40, {centre[1]:.2f}] 0.01")
                L('expect @AndroidMounter AndroidMounter.cachedProgress != ""')
                taken.add(cp)
                last_cp = (cp, centre, pilot.h, k)
        if route.fire and not fire_done and passed_fire(route, pilot):
            fire_done, died = fire_sequence(pilot, route, died, last_cp)
            if not fire_done:
                # Continued from the last checkpoint: the sub is where that was, and on again.
                pilot.x, pilot.z = last_cp[1]
                pilot.h = last_cp[2]
                continue
        if node:
            path, at, angle = nodes[node]
            # The picture's heading check has no wrap at north: keep a few degrees clear of it.
            pilot.turn_to(min(max(angle, 4.0), 356.0), f"{name}: onto its bearing")
            pilot.expect_near(at, route.position_error)
            L(f"expect {path} NodeScript.MyMarker.Status == false")
            L("aim Cabin/Console/Shutter")
            L("physical tap mouse left")
            L(f"wait {path} NodeScript.MyMarker.Status == true 60")
            L("step 2")
            L(f"expect {path}/Transponder/Logged active == true")
            if eye_waiting and 0 < pilot.h < 180:
                # The eye was out there and is in the picture: the creature strikes the hull a
                # moment later and the cabin shakes; steer again once it has settled.
                L("expect FakeSub SubController.DoingEye == false")
                L("wait FakeSub SubController.DoAttack == false 200")
                L("plays Cabin/Sounds/MonsterImpact is 1")
                L("wait PlayerCamera MyMouseLook.RumbleAmount < 0.05 800")
                eye_waiting = False
        k += 1

    L("")
    L("# The last node armed the ending. A knock calls the player to the port wall, and its")
    L("# caption says where that wall is from the shutter, facing 046: behind, over the left shoulder.")
    L("expect MonsterModelTrigger MonsterModelTriggerScript.DoActivate == true")
    L("expect Creature/Blocker active == true")
    L('wait PlayerUI/Captions CaptionScript.Shown == "[Something knocks on the port wall, behind you]" 120')
    L("plays Creature/Knocking is 1")
    L("# Turn to it, and the creature breaks in.")
    L("aim Cabin/Shell/WallLeft")
    L("wait MonsterModelTrigger MonsterModelTriggerScript.DoingAttackDelay == true 20")
    L("wait Creature/Model MonsterModelScript.amactive == true 200")
    L("plays Creature/Breach/BreachSound is 1")
    L("category 0 is off")
    L("wait MonsterModelTrigger MonsterModelTriggerScript.DoingFinalSequence == true 600")
    L("expect Creature/FinalMusic AudioSource.isPlaying == true")
    L("expect EndCanvas UIGroup.alpha == 1")
    L("mixer GameMixer MusicVolume is -80")
    L("wait EndCanvas/Panel3 UIGroup.alpha == 1 3000")
    L("wait MenuCanvas/Buttons/NewDive Button.interactable == true 3000")
    L("scene")
    L("log")
    finish(out)


# The controller's hands for the keyboard's and the mouse's, through the shipped bindings: the
# south button is Use and Confirm, north the map, west the briefing, the left stick walks.
PAD_HANDS = {
    "physical press mouse left": "physical press pad south",
    "physical release mouse left": "physical release pad south",
    "physical tap mouse left": "physical tap pad south",
    "physical tap key Return": "physical tap pad south",
    "physical tap key M": "physical tap pad north",
    "physical tap key B": "physical tap pad west",
    "physical tap key Down": "physical tap pad dpdown",
    "physical press key W": "physical axis pad lefty -1",
    "physical release key W": "physical axis pad lefty 0",
}

PAD_HEADER = [
    "#! flags --dt 0.05",
    "# The same dive with a game controller alone, written by dive-playthrough.py beside the",
    "# keyboard's: the pad is plugged in at the title, the south button starts the dive, enters it",
    "# past the intro, holds the steering buttons (Use) and takes the pictures; north and west open",
    "# the chart and the briefing, the left stick walks, the d-pad picks the menu's continue after",
    "# the death. Aiming is the console's, as in the keyboard's script. Each milestone is checked",
    "# where it happens.",
]


def pad_version(out):
    """The script with every key and mouse button given as the controller's."""
    body = list(out)
    while body and body[0].startswith("#"):
        body.pop(0)
    lines = PAD_HEADER + ["step 1", 'connect "Controller"']
    for line in body:
        if line.startswith("physical") and line not in PAD_HANDS:
            sys.exit(f"no controller hands for: {line}")
        lines.append(PAD_HANDS.get(line, line))
    return lines


def finish(out):
    if "--pad" in sys.argv:
        with open(sys.argv[sys.argv.index("--pad") + 1], "w") as f:
            f.write("\n".join(pad_version(out)) + "\n")
        return
    text = "\n".join(out) + "\n"
    if "--check" in sys.argv:
        with open(OUT) as f:
            if f.read() != text:
                sys.exit("tests/e2e/dive-playthrough.con is not what the route gives: run tests/e2e/dive-playthrough.py")
        return
    with open(OUT, "w") as f:
        f.write(text)


def passed_fire(route, pilot):
    """Whether the leg just driven went through the fire trigger (sampled along the way)."""
    path, centre, box, obj = route.fire
    return any(inside(p, centre, box, obj) for p in pilot.track)


SPOTS = ["CabinHazards/CabinFire/Spot0", "CabinHazards/CabinFire/Spot1", "CabinHazards/CabinFire/Spot2"]


def walk_to(L, target, why):
    """Faces an object and walks until it is in reach (the crosshair lights on it)."""
    L(f"# {why}")
    L(f"aim {target}")
    L("step 2")
    L("physical press key W")
    L("wait PlayerCamera InteractScript.Cursor.alpha == 1 200")
    L("physical release key W")
    L("step 2")
    L(f"aim {target}")
    L("step 1")


def fire_sequence(pilot, route, died, last_cp):
    """The fire trigger has fired behind the sub. The first time, the player stands in the flames
    until they kill him and continues from the last checkpoint; the second time he fights the
    fire with the extinguisher. Returns (fire fought, died)."""
    L = pilot.line
    trigger = route.fire[0]
    L("")
    L(f"expect {trigger} FireTriggerScript.MyData.DidFire == true")
    L("expect CabinHazards/CabinFire FireManagerScript.GrowFire == true")
    L(f"wait {SPOTS[0]} FireScript.MyIntensity > 0.6 400")
    if not died:
        L("# Fire in the cabin. This time the pilot walks into it and stays there.")
        L(f"aim {SPOTS[0]}")
        L("physical press key W")
        L("wait Player PlayerHealthScript.CurrentHealth < 100 200")
        L("physical release key W")
        L("wait FakeSub SubController.Dead == true 1000")
        L("expect DeadScreen UIGroup.alpha == 1")
        L("category 0 is off")
        L("# Back on the menu, Continue is already selected: on from the checkpoint.")
        L("wait MenuCanvas/Buttons/Continue Button.interactable == true 1200")
        L("scene")
        L("wait MenuCanvas/Buttons/Continue Selectable.selected == true 5")
        L("physical tap key Return")
        L("wait @SubController name == \"FakeSub\" 400")
        L("step 2")
        cp, at = last_cp[0], last_cp[1]
        L(f"expect FakeSub transform.position ~= [{at[0]:.2f}, -40, {at[1]:.2f}] 0.5")
        L(f"expect {trigger} FireTriggerScript.MyData.DidFire == false")
        L("expect Player PlayerHealthScript.CurrentHealth == 100")
        L("wait PlayerEventManager PlayerEventScript.MyData.DoingFirstPause == false 600")
        return False, True
    L("# Fire again: take the extinguisher from its mount and spray the spots out in turn.")
    walk_to(L, "PlayerCabinProps/ExtinguisherMount", "To the extinguisher.")
    L("physical tap mouse left")
    L("step 2")
    L("expect PlayerCamera InteractScript.HasExtinguisher == true")
    L("# Into the flames of the first spot, close enough to reach them all.")
    L(f"aim {SPOTS[0]}")
    L("physical press key W")
    L("wait Player PlayerHealthScript.CurrentHealth < 100 200")
    L("physical release key W")
    L("step 2")
    for spot in SPOTS:
        for level in (0.6, 0.3, 0.0):
            L(f"aim {spot}")
            L("physical press mouse left")
            L(f"wait {spot} FireScript.MyIntensity <= {level} 300")
            L("physical release mouse left")
            L("step 1")
        L(f"expect {spot} FireScript.MyIntensity == 0")
    L("expect CabinHazards/CabinFire FireManagerScript.GrowFire == false")
    L("step 4")
    L("expect CabinHazards/CabinFire/Crackle AudioSource.volume == 0")
    walk_to(L, "PlayerCabinProps/ExtinguisherMount", "Hang the extinguisher back.")
    L("physical tap mouse left")
    L("step 2")
    L("expect PlayerCamera InteractScript.HasExtinguisher == false")
    L("# Back to the pilot's seat, straight ahead from the mount's side of the cabin to the desk.")
    L("aim Cabin/Console/Desk")
    L("physical press key W")
    L("wait Player transform.position ~= [-2000, 0.89, 1.0] 0.1 200")
    L("physical release key W")
    L("step 2")
    return True, died


if __name__ == "__main__":
    main()
