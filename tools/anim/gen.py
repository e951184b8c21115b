# Generator for content/skeletons/humanoid.json and palettes.json (authoring aid, not shipped).
# Run: python3 tools/anim/gen.py  (rewrites both files; edit the poses here, not the JSON).
import json, math, collections, os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'skeletons') + os.sep

# ---------------------------------------------------------------- rig
bones = [
  dict(name='root'),
  dict(name='hip', parent='root', y=0.47),
  dict(name='bone3', parent='hip', y=0.02, length=0.34),          # upper body / aim
  dict(name='head', parent='bone3', y=0.36, length=0.2),
  dict(name='leftarm1', parent='bone3', x=-0.01, y=0.31, rotation=-98, length=0.19),
  dict(name='leftarm2', parent='leftarm1', x=0.19, rotation=18, length=0.18),
  dict(name='leftarm3', parent='leftarm2', x=0.18, length=0.05),
  dict(name='rightarm1', parent='bone3', x=0.01, y=0.31, rotation=-94, length=0.19),
  dict(name='rightarm2', parent='rightarm1', x=0.19, rotation=14, length=0.18),
  dict(name='minerarm4', parent='rightarm2', x=0.18, length=0.05),  # the weapon hand; launch point
  dict(name='leftleg1', parent='hip', x=-0.02, rotation=-90, length=0.22),
  dict(name='leftleg2', parent='leftleg1', x=0.22, length=0.22),
  dict(name='leftfoot', parent='leftleg2', x=0.22, rotation=90, length=0.08),
  dict(name='rightleg1', parent='hip', x=0.02, rotation=-90, length=0.22),
  dict(name='rightleg2', parent='rightleg1', x=0.22, length=0.22),
  dict(name='rightfoot', parent='rightleg2', x=0.22, rotation=90, length=0.08),
]

slots = [
  ('shadow', 'root', 'shadow'),
  ('root', 'root', None),
  ('Quiver1', 'bone3', 'Quiver1'),
  ('bag', 'bone3', 'bag'),
  ('leftarm1', 'leftarm1', 'upperarmFar'),
  ('leftarm2', 'leftarm2', 'forearmFar'),
  ('leftarm3', 'leftarm3', 'handFar'),
  ('leftleg1', 'leftleg1', 'thighFar'),
  ('leftleg2', 'leftleg2', 'shinFar'),
  ('leftfoot', 'leftfoot', 'footFar'),
  ('hip', 'hip', 'pelvis'),
  ('torso', 'bone3', 'torso'),
  ('rightleg1', 'rightleg1', 'thigh'),
  ('rightleg2', 'rightleg2', 'shin'),
  ('rightfoot', 'rightfoot', 'foot'),
  ('head', 'head', 'head'),
  ('helm', 'head', 'helm'),
  ('Swoosh', 'bone3', None),
  ('weapon', 'minerarm4', 'weapon'),
  ('rightarm1', 'rightarm1', 'upperarm'),
  ('rightarm2', 'rightarm2', 'forearm'),
  ('minerarm4', 'minerarm4', 'hand'),
  ('Arrow1', 'leftarm3', 'Arrow1'),
]

# ---------------------------------------------------------------- shapes
def r(v): return round(v, 4)
def P(*pts): return [[r(x), r(y)] for x, y in pts]
def line(pts, w, c, closed=False):
  d = {'line': P(*pts), 'width': w, 'color': c}
  if closed: d['closed'] = True
  return d
def circle(c, rad, col, outline=0, oc='outline'):
  d = {'circle': [r(c[0]), r(c[1])], 'radius': rad, 'color': col}
  if outline: d['outline'] = outline; d['outlineColor'] = oc
  return d
def poly(pts, col, outline=0, oc='outline'):
  d = {'polygon': P(*pts), 'color': col}
  if outline: d['outline'] = outline; d['outlineColor'] = oc
  return d
def ellipse(cx, cy, rx, ry, n=14):
  return [(cx + rx * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n)) for i in range(n)]
def arc(cx, cy, rad, a0, a1, n=9):
  return [(cx + rad * math.cos(math.radians(a0 + (a1 - a0) * i / (n - 1))), cy + rad * math.sin(math.radians(a0 + (a1 - a0) * i / (n - 1)))) for i in range(n)]
def star(cx, cy, ro, ri, squash, n=5):
  pts = []
  for i in range(2 * n):
    a = math.pi / 2 + math.pi * i / n
    rr = ro if i % 2 == 0 else ri
    pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * squash))
  return pts
def inked(pts, w, c, ink=0.028):
  # A bold inked stroke: dark line under a coloured one.
  return [line(pts, w + ink, 'outline'), line(pts, w, c)]
def att(*shapes):
  out = []
  for s in shapes:
    if isinstance(s, list): out += s
    else: out.append(s)
  return {'shapes': out}

LIMB = 0.062
default = collections.OrderedDict()
def put(slot, name, a): default.setdefault(slot, collections.OrderedDict())[name] = a

put('shadow', 'shadow', att(poly(ellipse(0, 0, 0.26, 0.055), 'shadow')))
put('root', 'Starwdropshadow', att(poly(ellipse(0, 0, 0.34, 0.075), 'shadow'),
                                  poly(star(0, 0.005, 0.3, 0.13, 0.3), 'star', 0.02, 'teamDark')))
put('root', 'StarEnemy', att(poly(ellipse(0, 0, 0.34, 0.075), 'shadow'),
                             line(ellipse(0, 0.005, 0.3, 0.085, 18), 0.035, 'star', True),
                             poly(star(0, 0.005, 0.22, 0.08, 0.3, 4), 'star', 0.02, 'teamDark')))
# Body: far limbs darker (teamDark sleeves / plain ink legs) so the near ones read in front.
put('leftarm1', 'upperarmFar', att(inked([(0, 0), (0.19, 0)], LIMB, 'teamDark')))
put('leftarm2', 'forearmFar', att(inked([(0, 0), (0.18, 0)], LIMB * 0.9, 'skinDark')))
put('leftarm3', 'handFar', att(circle((0.02, 0), 0.036, 'skinDark', 0.022)))
put('leftleg1', 'thighFar', att(inked([(0, 0), (0.22, 0)], LIMB * 1.15, 'teamDark')))
put('leftleg2', 'shinFar', att(inked([(0, 0), (0.22, 0)], LIMB, 'leather')))
put('leftfoot', 'footFar', att(inked([(-0.025, -0.005), (0.075, -0.005)], 0.05, 'leather')))
put('rightleg1', 'thigh', att(inked([(0, 0), (0.22, 0)], LIMB * 1.15, 'teamDark')))
put('rightleg2', 'shin', att(inked([(0, 0), (0.22, 0)], LIMB, 'leather')))
put('rightfoot', 'foot', att(inked([(-0.025, -0.005), (0.075, -0.005)], 0.05, 'leather')))
put('hip', 'pelvis', att(poly([(-0.085, 0.03), (0.085, 0.03), (0.07, -0.06), (-0.07, -0.06)], 'teamDark', 0.024)))
torso_pts = [(-0.085, -0.02), (0.085, -0.02), (0.082, 0.3), (0.05, 0.345), (-0.05, 0.345), (-0.08, 0.3)]
put('torso', 'torso', att(poly(torso_pts, 'team', 0.028),
                          line([(0.0, 0.27), (0.04, 0.16), (0.0, 0.05)], 0.018, 'teamLight'),
                          line([(-0.085, 0.02), (0.085, 0.02)], 0.045, 'leather'),
                          circle((0.0, 0.02), 0.022, 'gold')))
put('torso', 'torsoGiant', att(poly([(-0.11, -0.03), (0.12, -0.03), (0.13, 0.29), (0.07, 0.36), (-0.08, 0.36), (-0.12, 0.29)], 'team', 0.03),
                               line([(-0.06, 0.3), (0.1, 0.06)], 0.04, 'leather'),
                               line([(-0.11, 0.02), (0.12, 0.02)], 0.05, 'leather')))
put('torso', 'torsoZombie', att(poly([(-0.085, -0.02), (-0.04, -0.06), (0.0, -0.01), (0.05, -0.07), (0.085, -0.02), (0.082, 0.3), (0.05, 0.345), (-0.05, 0.345), (-0.08, 0.3)], 'teamDark', 0.028),
                                line([(-0.06, 0.25), (0.03, 0.18)], 0.016, 'skinDark'), line([(-0.02, 0.12), (0.06, 0.06)], 0.016, 'skinDark')))
put('head', 'headZombie', att(line([(0, -0.02), (0.01, 0.04)], 0.06, 'skinDark'),
                              circle((0.012, 0.105), 0.092, 'skinDark', 0.026),
                              circle((0.058, 0.122), 0.02, 'gold'), circle((0.06, 0.122), 0.008, 'outline'),
                              line([(0.04, 0.065), (0.06, 0.075), (0.075, 0.062), (0.09, 0.075)], 0.012, 'outline')))
put('head', 'head', att(line([(0, -0.02), (0.01, 0.04)], 0.06, 'skin'),
                        circle((0.012, 0.105), 0.092, 'skin', 0.026),
                        circle((0.058, 0.118), 0.013, 'outline'),
                        line([(0.05, 0.072), (0.082, 0.08)], 0.012, 'outline')))
put('rightarm1', 'upperarm', att(inked([(0, 0), (0.19, 0)], LIMB, 'team')))
put('rightarm2', 'forearm', att(inked([(0, 0), (0.18, 0)], LIMB * 0.9, 'skin')))
put('minerarm4', 'hand', att(circle((0.02, 0), 0.038, 'skin', 0.022)))

# Weapons: in the hand's space, +y is "up" when the forearm points forward.
def sword(metal='metal', hilt='gold', length=0.44):
  return att(line([(0, -0.06), (0, 0.02)], 0.035, 'leather'),
             line([(-0.05, 0.025), (0.05, 0.025)], 0.032, hilt),
             poly([(-0.022, 0.03), (0.022, 0.03), (0.022, length - 0.05), (0, length), (-0.022, length - 0.05)], metal, 0.018),
             line([(0, 0.06), (0, length - 0.07)], 0.008, 'metalDark'))
put('weapon', 'sword', sword())
put('weapon', 'sword2', sword('metal', 'gold', 0.5))
put('weapon', 'sword3', sword('gold', 'metalDark', 0.54))
def pickaxe(head='metal'):
  return att(inked([(0, -0.1), (0, 0.36)], 0.036, 'wood', 0.02),
             line([(-0.17, 0.27), (-0.08, 0.34), (0, 0.36), (0.08, 0.34), (0.17, 0.27)], 0.05, 'outline'),
             line([(-0.16, 0.275), (-0.08, 0.335), (0, 0.355), (0.08, 0.335), (0.16, 0.275)], 0.03, head))
put('weapon', 'pickaxe', pickaxe())
put('weapon', 'pickaxe2', pickaxe('gold'))
put('weapon', 'bow', att(line([(0.0, 0.34), (0.06, 0.22), (0.085, 0.0), (0.06, -0.22), (0.0, -0.34)], 0.05, 'outline'),
                         line([(0.0, 0.34), (0.06, 0.22), (0.085, 0.0), (0.06, -0.22), (0.0, -0.34)], 0.03, 'wood'),
                         line([(0.0, 0.34), (0.0, -0.34)], 0.008, 'cloth')))
def spear(tip='metal'):
  return att(inked([(0, -0.38), (0, 0.58)], 0.032, 'wood', 0.02),
             poly([(-0.035, 0.56), (0.035, 0.56), (0, 0.7)], tip, 0.016))
put('weapon', 'spear', spear())
put('weapon', 'spear2', spear('gold'))
put('weapon', 'staff', att(inked([(0, -0.34), (0, 0.5)], 0.034, 'wood', 0.02),
                           line(arc(0, 0.56, 0.06, -90, 200), 0.022, 'gold'),
                           circle((0, 0.56), 0.04, 'teamLight', 0.016)))
put('weapon', 'club', att(poly([(-0.025, -0.08), (0.025, -0.08), (0.075, 0.42), (0.0, 0.5), (-0.075, 0.42)], 'wood', 0.03),
                          circle((0.04, 0.3), 0.014, 'outline'), circle((-0.03, 0.38), 0.014, 'outline'),
                          circle((0.01, 0.2), 0.012, 'outline')))

# Helmets: the player's crests are rounded, the enemy's spiked, so the two sides differ in shape
# as well as colour.
dome = [(-0.1, 0.1), (-0.085, 0.17), (-0.04, 0.205), (0.02, 0.215), (0.075, 0.19), (0.105, 0.12), (0.108, 0.095), (-0.1, 0.095)]
put('helm', 'helmBladekin', att(poly(dome, 'metal', 0.024),
                                line([(0.108, 0.1), (0.06, 0.06)], 0.02, 'metal'),
                                circle((-0.02, 0.25), 0.045, 'team', 0.02), circle((-0.075, 0.225), 0.04, 'team', 0.02)))
put('helm', 'helmBladekinEnemy', att(poly([(-0.06, 0.2), (-0.02, 0.31), (0.0, 0.21), (0.03, 0.3), (0.05, 0.2)], 'teamLight', 0.02),
                                     poly(dome, 'metalDark', 0.024),
                                     poly([(-0.1, 0.15), (-0.17, 0.2), (-0.09, 0.18)], 'metal', 0.016),
                                     line([(0.108, 0.1), (0.06, 0.06)], 0.02, 'metalDark')))
put('helm', 'hood', att(poly([(-0.11, 0.04), (-0.1, 0.16), (-0.04, 0.215), (0.04, 0.215), (0.1, 0.17), (0.11, 0.13), (-0.03, 0.12), (-0.06, 0.02)], 'teamDark', 0.022)))
put('helm', 'hoodEnemy', att(poly([(-0.11, 0.04), (-0.1, 0.16), (-0.06, 0.22), (-0.12, 0.32), (0.04, 0.215), (0.1, 0.17), (0.11, 0.13), (-0.03, 0.12), (-0.06, 0.02)], 'teamDark', 0.022)))
put('helm', 'minerCap', att(poly([(-0.1, 0.11), (-0.07, 0.19), (0.02, 0.215), (0.09, 0.18), (0.1, 0.13)], 'leather', 0.022),
                            line([(0.05, 0.125), (0.16, 0.115)], 0.03, 'leather'),
                            circle((0.03, 0.2), 0.026, 'gold', 0.014)))
put('helm', 'minerCapEnemy', att(poly([(-0.1, 0.11), (-0.07, 0.19), (0.02, 0.215), (0.09, 0.18), (0.1, 0.13)], 'metalDark', 0.022),
                                 poly([(-0.03, 0.2), (0.0, 0.27), (0.03, 0.205)], 'metal', 0.014)))
put('helm', 'hoplanHelm', att(poly(dome + [(-0.1, 0.02)], 'gold', 0.024),
                              poly([(-0.12, 0.19), (-0.05, 0.3), (0.06, 0.31), (0.12, 0.23), (0.06, 0.21), (-0.05, 0.2)], 'team', 0.02)))
put('helm', 'hoplanHelmEnemy', att(poly(dome + [(-0.1, 0.02)], 'metalDark', 0.024),
                                   poly([(-0.1, 0.2), (-0.08, 0.33), (-0.03, 0.22), (0.0, 0.34), (0.03, 0.22), (0.07, 0.31), (0.08, 0.2)], 'teamLight', 0.02)))
def wizard_hat(col, tip):
  return att(line([(-0.15, 0.13), (0.16, 0.15)], 0.04, 'outline'), line([(-0.14, 0.13), (0.15, 0.15)], 0.022, col),
             poly([(-0.09, 0.14), (0.1, 0.15), tip], col, 0.022), circle(tip, 0.022, 'gold', 0.012))
put('helm', 'hexmarHat', wizard_hat('teamDark', (-0.12, 0.42)))
put('helm', 'hexmarHatEnemy', wizard_hat('teamDark', (0.02, 0.46)))
put('helm', 'upgrades/hexmarhat1', wizard_hat('gold', (-0.16, 0.44)))
put('helm', 'giantHelm', att(poly(dome, 'metalDark', 0.03), poly([(-0.1, 0.16), (-0.19, 0.26), (-0.08, 0.19)], 'cloth', 0.018),
                             poly([(0.09, 0.17), (0.15, 0.28), (0.06, 0.2)], 'cloth', 0.018)))
# Arrow1 (the draw hand): a nocked arrow, or a shield.
put('Arrow1', 'arrow', att(line([(-0.06, 0.0), (0.4, 0.0)], 0.016, 'wood'),
                           poly([(0.4, -0.022), (0.45, 0.0), (0.4, 0.022)], 'metal'),
                           poly([(-0.06, 0.0), (-0.02, 0.0), (-0.05, 0.03)], 'teamLight'),
                           poly([(-0.06, 0.0), (-0.02, 0.0), (-0.05, -0.03)], 'teamLight')))
put('Arrow1', 'shield', att(circle((0.02, 0.0), 0.17, 'team', 0.03, 'metalDark'),
                            line(ellipse(0.02, 0.0, 0.12, 0.12, 16), 0.014, 'teamLight', True),
                            circle((0.02, 0.0), 0.04, 'metal', 0.016)))
put('Arrow1', 'shield2', att(circle((0.02, 0.0), 0.18, 'team', 0.034, 'gold'),
                             line(ellipse(0.02, 0.0, 0.12, 0.12, 16), 0.018, 'gold', True),
                             circle((0.02, 0.0), 0.045, 'gold', 0.016)))
put('Quiver1', 'quiver', att(line([(-0.09, 0.36), (-0.05, 0.4)], 0.02, 'teamLight'), line([(-0.12, 0.34), (-0.1, 0.4)], 0.02, 'teamLight'),
                             poly([(-0.16, 0.33), (-0.06, 0.36), (-0.02, 0.06), (-0.1, 0.04)], 'leather', 0.022)))
put('Quiver1', 'quiver2', att(line([(-0.09, 0.36), (-0.05, 0.4)], 0.02, 'gold'), line([(-0.12, 0.34), (-0.1, 0.4)], 0.02, 'gold'),
                              poly([(-0.16, 0.33), (-0.06, 0.36), (-0.02, 0.06), (-0.1, 0.04)], 'teamDark', 0.022),
                              line([(-0.14, 0.26), (-0.05, 0.28)], 0.02, 'gold')))
put('bag', 'bag1', att(poly(ellipse(-0.14, 0.17, 0.085, 0.1, 12), 'cloth', 0.022), line([(-0.1, 0.26), (0.03, 0.3)], 0.02, 'leather')))
put('bag', 'bag2', att(poly(ellipse(-0.15, 0.16, 0.1, 0.12, 12), 'leather', 0.022), line([(-0.1, 0.27), (0.03, 0.3)], 0.02, 'gold'),
                       circle((-0.15, 0.28), 0.03, 'gold', 0.012)))
put('Swoosh', 'swoosh', att(line(arc(0.0, 0.3, 0.52, 125, -35, 12), 0.07, '#FFFFFF40'),
                            line(arc(0.0, 0.3, 0.52, 95, -35, 10), 0.04, '#FFFFFFA0')))

# The undead kinds: the same rotting body, told apart by bulk, rags and what they carry.
put('torso', 'torsoZombieTank', att(poly([(-0.12, -0.03), (-0.05, -0.08), (0.02, -0.03), (0.09, -0.08), (0.13, -0.03), (0.14, 0.28), (0.08, 0.36), (-0.08, 0.36), (-0.13, 0.28)], 'teamDark', 0.03),
                                    line([(-0.1, 0.3), (0.11, 0.08)], 0.05, 'metalDark'), circle((-0.04, 0.18), 0.035, 'skinDark', 0.016),
                                    line([(0.02, 0.24), (0.08, 0.2)], 0.016, 'skin')))
put('torso', 'torsoZombieLean', att(poly([(-0.07, -0.02), (-0.02, -0.07), (0.03, -0.02), (0.07, -0.02), (0.068, 0.3), (0.04, 0.34), (-0.04, 0.34), (-0.066, 0.3)], 'teamLight', 0.026),
                                    line([(-0.05, 0.22), (0.05, 0.22)], 0.014, 'skinDark'), line([(-0.05, 0.16), (0.05, 0.16)], 0.014, 'skinDark'),
                                    line([(-0.05, 0.1), (0.05, 0.1)], 0.014, 'skinDark')))
put('helm', 'zombieDirt', att(poly(ellipse(0.0, 0.19, 0.08, 0.03, 10), 'leather', 0.016), circle((0.07, 0.16), 0.025, 'leather', 0.012),
                              circle((-0.07, 0.15), 0.02, 'wood', 0.01)))
put('helm', 'zombieCrown', att(poly([(-0.085, 0.17), (-0.08, 0.26), (-0.04, 0.21), (0.0, 0.28), (0.04, 0.21), (0.08, 0.26), (0.085, 0.17)], 'gold', 0.02, 'outline'),
                               circle((0.0, 0.2), 0.018, 'teamLight', 0.01)))
put('helm', 'zombieHorns', att(poly([(-0.07, 0.17), (-0.2, 0.28), (-0.16, 0.36), (-0.1, 0.22)], 'cloth', 0.02),
                               poly([(0.06, 0.18), (0.16, 0.3), (0.2, 0.26), (0.1, 0.16)], 'cloth', 0.02)))
put('helm', 'zombieBucket', att(poly([(-0.1, 0.1), (-0.085, 0.24), (0.085, 0.24), (0.1, 0.1)], 'metalDark', 0.024),
                                line([(-0.1, 0.12), (0.1, 0.12)], 0.016, 'metal')))
put('bag', 'gutsBag', att(poly(ellipse(-0.14, 0.15, 0.09, 0.11, 12), 'teamLight', 0.022), circle((-0.15, 0.22), 0.03, 'skinDark', 0.012),
                          line([(-0.1, 0.25), (0.03, 0.3)], 0.02, 'leather')))
put('weapon', 'rustySword', att(line([(0, -0.06), (0, 0.02)], 0.035, 'leather'), line([(-0.05, 0.025), (0.05, 0.025)], 0.032, 'metalDark'),
                                poly([(-0.024, 0.03), (0.024, 0.03), (0.03, 0.3), (0.0, 0.34), (-0.02, 0.42), (-0.026, 0.3)], 'metalDark', 0.018)))
put('weapon', 'scythe', att(inked([(0, -0.3), (0, 0.55)], 0.03, 'wood', 0.02),
                            poly([(0.0, 0.55), (-0.3, 0.5), (-0.42, 0.38), (-0.28, 0.45), (0.0, 0.5)], 'metal', 0.018)))

def like(n): return {'like': n}
skins = collections.OrderedDict()
skins['default'] = default
def skin(name, **slots_):
  s = collections.OrderedDict()
  for slot, (placeholder, real) in slots_.items():
    s[slot] = {placeholder: like(real)}
  skins[name] = s
for side, suf in (('', ''), ('Enemy', 'Enemy')):
  skin('Bladekin' + side, weapon=('weapon', 'sword'), helm=('helm', 'helmBladekin' + suf))
  skin('Archer' + side, weapon=('weapon', 'bow'), helm=('helm', 'hood' + suf), Quiver1=('Quiver1', 'quiver'), Arrow1=('Arrow1', 'arrow'))
  skin('Miner' + side, weapon=('weapon', 'pickaxe'), helm=('helm', 'minerCap' + suf), bag=('bag', 'bag1'))
  skin('Hoplan' + side, weapon=('weapon', 'spear'), helm=('helm', 'hoplanHelm' + suf), Arrow1=('Arrow1', 'shield'))
  skin('Hexmar' + side, weapon=('weapon', 'staff'), helm=('helm', 'hexmarHat' + suf))
  skin('Giant' + side, weapon=('weapon', 'club'), helm=('helm', 'giantHelm'), torso=('torso', 'torsoGiant'))
skin('Zombie', torso=('torso', 'torsoZombie'), head=('head', 'headZombie'))
skin('ZombieRiser', torso=('torso', 'torsoZombie'), head=('head', 'headZombie'), helm=('helm', 'zombieDirt'))
skin('ZombieTank', torso=('torso', 'torsoZombieTank'), head=('head', 'headZombie'), helm=('helm', 'zombieBucket'))
skin('ZombieThrower', torso=('torso', 'torsoZombie'), head=('head', 'headZombie'), bag=('bag', 'gutsBag'))
skin('ZombieRunner', torso=('torso', 'torsoZombieLean'), head=('head', 'headZombie'))
skin('ZombieCrawler', torso=('torso', 'torsoZombieLean'), head=('head', 'headZombie'), helm=('helm', 'zombieDirt'))
skin('ZombieGrolm', torso=('torso', 'torsoZombieTank'), head=('head', 'headZombie'), helm=('helm', 'zombieHorns'), weapon=('weapon', 'club'))
skin('ZombieLeader', torso=('torso', 'torsoZombie'), head=('head', 'headZombie'), helm=('helm', 'zombieCrown'), weapon=('weapon', 'scythe'))
skin('ZombieTankLeader', torso=('torso', 'torsoZombieTank'), head=('head', 'headZombie'), helm=('helm', 'zombieCrown'), weapon=('weapon', 'rustySword'))

# ---------------------------------------------------------------- animations
# A pose: bone -> rotation offset from setup (degrees, + is counter-clockwise: for a figure
# facing +x, + swings a limb forward and leans the body back); "hip.x"/"hip.y" translate.
def merge(*ps):
  out = {}
  for p in ps: out.update(p)
  return out

def mirror_legs(p):
  out = {}
  for k, v in p.items():
    if k.startswith('left'): out['right' + k[4:]] = v
    elif k.startswith('right') and not k.startswith('rightarm'): out['left' + k[5:]] = v
    else: out[k] = v
  return out

def swap_sides(p):
  out = {}
  sw = {'leftleg1': 'rightleg1', 'leftleg2': 'rightleg2', 'leftfoot': 'rightfoot',
        'rightleg1': 'leftleg1', 'rightleg2': 'leftleg2', 'rightfoot': 'leftfoot',
        'leftarm1': 'rightarm1', 'leftarm2': 'rightarm2', 'rightarm1': 'leftarm1', 'rightarm2': 'leftarm2'}
  for k, v in p.items(): out[sw.get(k, k)] = v
  return out

animations = collections.OrderedDict()
def anim(name, duration, keys, events=(), slotkeys=None):
  """keys: [(time, pose, curve or None)]"""
  rot = collections.OrderedDict(); tr = collections.OrderedDict()
  names = []
  for _, p, _ in keys:
    for k in p:
      if k not in names: names.append(k)
  bones_out = collections.OrderedDict()
  for k in names:
    bone, _, axis = k.partition('.')
    if axis: continue
    vals = [p.get(k, 0) for _, p, _ in keys]
    if all(abs(v) < 1e-6 for v in vals) and 'arm' not in bone: continue
    tl = []
    for (t, p, c) in keys:
      key = [r(t), r(p.get(k, 0))]
      if c: key.append(c)
      tl.append(key)
    bones_out.setdefault(bone, collections.OrderedDict())['rotate'] = tl
  tbones = sorted({k.partition('.')[0] for k in names if '.' in k})
  for bone in tbones:
    tl = []
    vals = [(p.get(bone + '.x', 0), p.get(bone + '.y', 0)) for _, p, _ in keys]
    if all(abs(a) < 1e-6 and abs(b) < 1e-6 for a, b in vals): continue
    for (t, p, c) in keys:
      key = [r(t), r(p.get(bone + '.x', 0)), r(p.get(bone + '.y', 0))]
      if c: key.append(c)
      tl.append(key)
    bones_out.setdefault(bone, collections.OrderedDict())['translate'] = tl
  a = collections.OrderedDict(duration=duration, bones=bones_out)
  if slotkeys: a['slots'] = slotkeys
  if events: a['events'] = list(events)
  animations[name] = a

def ev(t, name, s=None, f=None, i=None):
  e = collections.OrderedDict(time=t, name=name)
  if s is not None: e['string'] = s
  if i is not None: e['int'] = i
  if f is not None: e['float'] = f
  return e
def step(t): return ev(t, 'Sound', 'Step', 1.0)

READY = {'rightarm1': 18, 'rightarm2': 48, 'minerarm4': 8, 'leftarm1': 10, 'leftarm2': 30,
         'leftleg1': -8, 'leftleg2': -8, 'rightleg1': 10, 'rightleg2': -10, 'rightfoot': 2, 'leftfoot': 6,
         'hip.y': -0.012, 'bone3': -3}
GUARD_ARMS = {'rightarm1': 62, 'rightarm2': 62, 'minerarm4': -10, 'leftarm1': 78, 'leftarm2': 38, 'leftarm3': -20}

# Stand: breathing in the ready stance.
anim('Stand', 2.0, [(0, READY, 'easeInOut'),
                    (1.0, merge(READY, {'bone3': -1.5, 'head': 2, 'hip.y': -0.006, 'rightarm1': 15, 'leftarm1': 7}), 'easeInOut'),
                    (2.0, READY, None)])
# Idle: shifts weight, rolls the shoulders, twirls the weapon and settles back.
anim('Idle', 2.4, [(0, READY, 'easeInOut'),
                   (0.5, merge(READY, {'bone3': 4, 'head': 12, 'hip.x': -0.02, 'rightarm1': 30, 'rightarm2': 80, 'minerarm4': 40}), 'easeInOut'),
                   (1.1, merge(READY, {'bone3': -2, 'head': -8, 'rightarm1': 5, 'rightarm2': 95, 'minerarm4': -60, 'leftarm1': 25}), 'easeInOut'),
                   (1.6, merge(READY, {'bone3': 2, 'head': 4, 'hip.x': 0.015, 'rightarm1': 25, 'rightarm2': 40, 'minerarm4': 20}), 'easeInOut'),
                   (2.4, READY, None)])
# Control-Unit1: the acknowledging salute when the player takes control.
anim('Control-Unit1', 0.8, [(0, READY, 'easeOut'),
                            (0.18, merge(READY, {'hip.y': 0.04, 'bone3': 6, 'head': 10, 'rightarm1': 170, 'rightarm2': 10, 'minerarm4': 0, 'leftleg2': -30, 'rightleg2': -25}), 'easeInOut'),
                            (0.45, merge(READY, {'bone3': 3, 'head': 6, 'rightarm1': 160, 'rightarm2': 5}), 'easeInOut'),
                            (0.8, READY, None)])

def cycle(name, duration, contact, passing, lean, events, extra=None, translate=True):
  """A two-step cycle from a right-foot contact pose and a passing pose; the left side mirrors."""
  extra = extra or {}
  c1 = merge(contact, lean, extra); p1 = merge(passing, lean, extra)
  c2 = merge(swap_sides(contact), lean, extra); p2 = merge(swap_sides(passing), lean, extra)
  for k in list(extra):  # arm overrides stay on their side
    c2[k] = extra[k]; p2[k] = extra[k]
  q = duration / 4
  anim(name, duration, [(0, c1, None), (q, p1, None), (2 * q, c2, None), (3 * q, p2, None), (duration, c1, None)], events)

# Walk: heel contact with the arms swinging against the legs; the body rises at passing.
walk_contact = {'rightleg1': 26, 'rightleg2': -4, 'rightfoot': 12, 'leftleg1': -22, 'leftleg2': -18, 'leftfoot': -10,
                'rightarm1': -22, 'rightarm2': 20, 'leftarm1': 24, 'leftarm2': 28, 'hip.y': -0.012}
walk_pass = {'rightleg1': 2, 'rightleg2': -6, 'rightfoot': 0, 'leftleg1': 14, 'leftleg2': -48, 'leftfoot': -8,
             'rightarm1': 0, 'rightarm2': 22, 'leftarm1': 0, 'leftarm2': 22, 'hip.y': 0.012}
cycle('Walk', 0.9, walk_contact, walk_pass, {'bone3': -4, 'head': 2, 'minerarm4': 38}, [step(0.0), step(0.45)])
# Run: a clear forward lean, high knees, pumping bent arms, a bounce with a flight phase.
run_contact = {'rightleg1': 42, 'rightleg2': -16, 'rightfoot': 8, 'leftleg1': -40, 'leftleg2': -62, 'leftfoot': -20,
               'rightarm1': -50, 'rightarm2': 78, 'leftarm1': 58, 'leftarm2': 62, 'hip.y': -0.02}
run_pass = {'rightleg1': 4, 'rightleg2': -38, 'rightfoot': 0, 'leftleg1': 60, 'leftleg2': -105, 'leftfoot': -10,
            'rightarm1': 5, 'rightarm2': 70, 'leftarm1': 10, 'leftarm2': 70, 'hip.y': 0.03}
cycle('Run', 0.5, run_contact, run_pass, {'bone3': -18, 'head': 10}, [step(0.0), step(0.25)])
# Run-Block: the same legs, the upper body turtled behind the guard.
cycle('Run-Block', 0.5, run_contact, run_pass, {'bone3': -10, 'head': 4}, [step(0.0), step(0.25)],
      extra=GUARD_ARMS)
# Run-Gold: a miner hauling the bag over the shoulder: heavier, shorter strides.
gold_contact = merge(run_contact, {'rightleg1': 34, 'leftleg1': -30, 'leftleg2': -50, 'hip.y': -0.03})
gold_pass = merge(run_pass, {'leftleg1': 44, 'leftleg2': -85, 'hip.y': 0.018})
cycle('Run-Gold', 0.56, gold_contact, gold_pass, {'bone3': -12, 'head': 6}, [step(0.0), step(0.28)],
      extra={'leftarm1': 165, 'leftarm2': 70, 'leftarm3': 30})

# Guard poses.
anim('Block', 0.6, [(0, GUARD_ARMS, 'easeInOut'), (0.3, merge(GUARD_ARMS, {'rightarm1': 65, 'leftarm1': 81}), 'easeInOut'), (0.6, GUARD_ARMS, None)])
CROUCH = {'bone3': -10, 'head': 6, 'hip.y': -0.05, 'hip.x': -0.01, 'rightleg1': 32, 'rightleg2': -45, 'rightfoot': 14,
          'leftleg1': -14, 'leftleg2': -30, 'leftfoot': 18}
anim('Stand-Block', 0.5, [(0, READY, 'easeOut'), (0.2, merge(CROUCH, GUARD_ARMS, {'hip.y': -0.065}), 'easeInOut'),
                          (0.5, merge(CROUCH, GUARD_ARMS), None)])

# Attack1: heavy overhead chop. Anticipation (lean back, blade high behind), the snap down
# through the target (Hit at the lowest, fastest point), follow-through, recovery.
A1_WIND = merge(READY, {'bone3': 14, 'head': 6, 'hip.x': -0.035, 'rightarm1': 165, 'rightarm2': 40, 'minerarm4': 35,
                        'leftarm1': 55, 'leftarm2': 20, 'rightleg1': 18, 'leftleg1': -14, 'leftleg2': -16})
A1_HIT = merge(READY, {'bone3': -24, 'head': -6, 'hip.x': 0.07, 'hip.y': -0.04, 'rightarm1': 28, 'rightarm2': 4, 'minerarm4': -35,
                       'leftarm1': -35, 'leftarm2': 40, 'rightleg1': 40, 'rightleg2': -30, 'rightfoot': 10, 'leftleg1': -28, 'leftleg2': -10})
A1_FOLLOW = merge(A1_HIT, {'bone3': -30, 'rightarm1': -20, 'minerarm4': -50, 'hip.y': -0.05})
anim('Attack1', 0.78, [(0, READY, 'easeOut'), (0.3, A1_WIND, 'easeIn'), (0.38, A1_HIT, 'easeOut'), (0.5, A1_FOLLOW, 'easeInOut'),
                       (0.78, READY, None)],
     [ev(0.38, 'Hit')], {'Swoosh': {'attachment': [[0.3, 'swoosh'], [0.47, None]]}})
# Attack1-Second: the chained rising backhand that follows a chop.
A2S_WIND = merge(READY, {'bone3': -20, 'hip.x': 0.04, 'hip.y': -0.04, 'rightarm1': -35, 'rightarm2': 30, 'minerarm4': -70,
                         'leftarm1': 40, 'rightleg1': 30, 'rightleg2': -30, 'leftleg1': -24})
A2S_HIT = merge(READY, {'bone3': 10, 'head': 8, 'hip.x': 0.05, 'rightarm1': 120, 'rightarm2': 0, 'minerarm4': 20,
                        'leftarm1': -30, 'rightleg1': 26, 'leftleg1': -20})
anim('Attack1-Second', 0.68, [(0, A1_FOLLOW, 'easeOut'), (0.22, A2S_WIND, 'easeIn'), (0.31, A2S_HIT, 'easeOut'),
                              (0.42, merge(A2S_HIT, {'rightarm1': 150, 'minerarm4': 35, 'bone3': 14}), 'easeInOut'), (0.68, READY, None)],
     [ev(0.31, 'Hit')], {'Swoosh': {'attachment': [[0.22, 'swoosh'], [0.4, None]]}})
# Attack2: a lunging thrust: coil back, drive the point forward with the whole body.
A2_WIND = merge(READY, {'bone3': 10, 'hip.x': -0.04, 'rightarm1': -30, 'rightarm2': 110, 'minerarm4': -80,
                        'leftarm1': 60, 'leftarm2': 10, 'rightleg1': 6, 'rightleg2': -20, 'leftleg2': -25, 'hip.y': -0.03})
A2_HIT = merge(READY, {'bone3': -20, 'head': -4, 'hip.x': 0.11, 'hip.y': -0.05, 'rightarm1': 88, 'rightarm2': 2, 'minerarm4': -92,
                       'leftarm1': -40, 'leftarm2': 10, 'rightleg1': 50, 'rightleg2': -38, 'rightfoot': 12, 'leftleg1': -32, 'leftleg2': -6})
anim('Attack2', 0.72, [(0, READY, 'easeOut'), (0.26, A2_WIND, 'easeIn'), (0.34, A2_HIT, 'easeOut'),
                       (0.46, merge(A2_HIT, {'hip.x': 0.1}), 'easeInOut'), (0.72, READY, None)],
     [ev(0.34, 'Hit')])
# Hit: flinch from a blow and recover the stance.
HURT = merge(READY, {'bone3': 20, 'head': 24, 'hip.x': -0.05, 'hip.y': -0.025, 'rightarm1': -20, 'rightarm2': 60,
                     'leftarm1': -40, 'leftarm2': 50, 'rightleg2': -24, 'leftleg2': -20})
anim('Hit', 0.42, [(0, READY, 'easeOut'), (0.07, HURT, 'easeInOut'), (0.2, merge(HURT, {'bone3': 12, 'head': 12}), 'easeInOut'),
                   (0.42, READY, None)])

# Falls and deaths: the body rotates about the hip, drops to the ground and settles with a
# small bounce. Lying on the back: hip +82; on the face: hip -84.
BACK = {'hip': 84, 'hip.y': -0.4, 'bone3': 4, 'head': -10, 'rightarm1': 140, 'rightarm2': 20, 'leftarm1': 110, 'leftarm2': 30,
        'rightleg1': 6, 'rightleg2': -16, 'leftleg1': -4, 'leftleg2': -10, 'rightfoot': -30, 'leftfoot': -30}
FACE = {'hip': -84, 'hip.y': -0.4, 'bone3': -4, 'head': 16, 'rightarm1': -60, 'rightarm2': 30, 'leftarm1': -80, 'leftarm2': 20,
        'rightleg1': 4, 'rightleg2': -10, 'leftleg1': -6, 'leftleg2': -24, 'rightfoot': 40, 'leftfoot': 40}
def settle(pose, dx):
  return merge(pose, {'hip.x': dx, 'hip.y': pose['hip.y'] + 0.045, 'hip': pose['hip'] * 0.93}), merge(pose, {'hip.x': dx})

BUCKLE = merge(READY, {'bone3': 18, 'head': 28, 'hip.x': -0.04, 'hip.y': -0.16, 'rightleg1': 40, 'rightleg2': -85, 'leftleg1': 26, 'leftleg2': -80,
                       'rightarm1': 30, 'leftarm1': 50})
b1, b2 = settle(BACK, -0.22)
anim('Fall', 1.3, [(0, READY, 'easeOut'), (0.1, BUCKLE, 'easeIn'), (0.34, merge(BACK, {'hip.x': -0.22}), 'easeOut'), (0.42, b1, 'easeIn'),
                   (0.5, b2, None), (0.8, b2, 'easeInOut'),
                   (1.02, merge(CROUCH, {'hip.x': -0.2, 'hip.y': -0.16, 'rightleg1': 70, 'rightleg2': -120, 'leftleg1': 40, 'leftleg2': -110, 'bone3': -30, 'leftarm1': 40}), 'easeOut'),
                   (1.3, merge(READY, {'hip.x': -0.2}), None)])
CRUMPLE = merge(READY, {'bone3': -26, 'head': -20, 'hip.y': -0.18, 'hip.x': 0.03, 'rightleg1': 46, 'rightleg2': -96, 'leftleg1': 30, 'leftleg2': -90,
                        'rightarm1': -10, 'rightarm2': 60, 'leftarm1': -20, 'leftarm2': 50})
f1, f2 = settle(FACE, 0.16)
anim('Death1', 1.1, [(0, READY, 'easeOut'), (0.08, merge(HURT, {'bone3': 16}), 'easeInOut'), (0.34, CRUMPLE, 'easeIn'),
                     (0.66, merge(FACE, {'hip.x': 0.16}), 'easeOut'), (0.76, f1, 'easeIn'), (0.86, f2, None), (1.1, f2, None)])
anim('Death2', 1.1, [(0, READY, 'easeOut'), (0.1, HURT, 'easeOut'),
                     (0.3, merge(HURT, {'hip.x': -0.12, 'bone3': 26, 'rightleg1': 30, 'leftleg1': -30, 'leftleg2': -40}), 'easeIn'),
                     (0.62, merge(BACK, {'hip.x': -0.22}), 'easeOut'), (0.72, b1, 'easeIn'), (0.82, b2, None), (1.1, b2, None)])
SNAP_BACK = merge(READY, {'head': 45, 'bone3': 28, 'hip.x': -0.03, 'rightarm1': 60, 'leftarm1': 70, 'rightarm2': 10, 'leftarm2': 10})
anim('Death-Headshot', 1.0, [(0, READY, 'easeOut'), (0.05, SNAP_BACK, 'easeOut'), (0.24, merge(BUCKLE, {'head': 40, 'bone3': 30}), 'easeIn'),
                             (0.56, merge(BACK, {'hip.x': -0.16}), 'easeOut'), (0.66, settle(BACK, -0.16)[0], 'easeIn'),
                             (0.76, settle(BACK, -0.16)[1], None), (1.0, settle(BACK, -0.16)[1], None)])
SNAP_FWD = merge(READY, {'head': -40, 'bone3': -30, 'hip.x': 0.04, 'rightarm1': -40, 'leftarm1': -30})
anim('Death-Headshot-Forward', 1.0, [(0, READY, 'easeOut'), (0.05, SNAP_FWD, 'easeOut'), (0.24, merge(CRUMPLE, {'head': -30}), 'easeIn'),
                                     (0.56, merge(FACE, {'hip.x': 0.2}), 'easeOut'), (0.66, settle(FACE, 0.2)[0], 'easeIn'),
                                     (0.76, settle(FACE, 0.2)[1], None), (1.0, settle(FACE, 0.2)[1], None)])
def thrown(name, pose, dx, snap, lift, duration):
  s1, s2 = settle(pose, dx)
  anim(name, duration, [(0, READY, 'easeOut'), (0.05, merge(snap, {'hip.x': dx * 0.25}), 'easeOut'),
                        (0.3, merge(snap, {'hip.x': dx * 0.7, 'hip.y': lift, 'hip': pose['hip'] * 0.45, 'rightleg2': -40, 'leftleg2': -50}), 'easeIn'),
                        (0.6, merge(pose, {'hip.x': dx}), 'easeOut'), (0.7, s1, 'easeIn'), (0.8, s2, None), (duration, s2, None)])
thrown('Death-Headshot-Spear', BACK, -0.4, SNAP_BACK, 0.03, 1.05)
thrown('Death-Headshot-Hoplan-Spear', merge(BACK, {'hip': 96, 'bone3': 10}), -0.55, merge(SNAP_BACK, {'head': 55}), 0.1, 1.15)
thrown('Death-Headshot-Forward-Spear', FACE, 0.4, SNAP_FWD, 0.03, 1.05)

# Cheering: hop with weapon and fist pumping overhead.
CHEER_UP = merge(READY, {'hip.y': 0.06, 'bone3': 8, 'head': 14, 'rightarm1': 175, 'rightarm2': 10, 'minerarm4': 10, 'leftarm1': 150, 'leftarm2': 40,
                         'leftleg2': -28, 'rightleg2': -24, 'leftfoot': -20, 'rightfoot': -20})
CHEER_DOWN = merge(READY, {'hip.y': -0.04, 'bone3': -4, 'head': 4, 'rightarm1': 140, 'rightarm2': 50, 'leftarm1': 120, 'leftarm2': 90,
                           'leftleg1': 10, 'leftleg2': -40, 'rightleg1': 20, 'rightleg2': -40})
anim('Cheering', 1.0, [(0, CHEER_DOWN, 'easeOut'), (0.25, CHEER_UP, 'easeIn'), (0.5, CHEER_DOWN, 'easeOut'),
                       (0.75, merge(CHEER_UP, {'rightarm1': 165, 'leftarm1': 165}), 'easeIn'), (1.0, CHEER_DOWN, None)])

# Mine: the two-handed pick swing; "Mine" at the impact.
M_READY = merge(READY, {'rightarm1': 40, 'rightarm2': 40, 'leftarm1': 44, 'leftarm2': 44, 'minerarm4': 10})
M_WIND = merge(READY, {'bone3': 16, 'head': 10, 'hip.x': -0.02, 'rightarm1': 168, 'rightarm2': 30, 'minerarm4': 40,
                       'leftarm1': 160, 'leftarm2': 30, 'leftarm3': 20, 'rightleg1': 14, 'leftleg1': -12})
M_HIT = merge(READY, {'bone3': -38, 'head': -12, 'hip.x': 0.03, 'hip.y': -0.06, 'rightarm1': 44, 'rightarm2': 0, 'minerarm4': -40,
                      'leftarm1': 50, 'leftarm2': 4, 'leftarm3': -20, 'rightleg1': 34, 'rightleg2': -36, 'leftleg1': -14, 'leftleg2': -30})
anim('Mine', 0.9, [(0, M_READY, 'easeOut'), (0.36, M_WIND, 'easeIn'), (0.46, M_HIT, 'easeOut'), (0.58, merge(M_HIT, {'bone3': -34, 'minerarm4': -30}), 'easeInOut'),
                   (0.9, M_READY, None)],
     [ev(0.46, 'Mine')])


# The archer: track 1 carries the arms and bow ("Fletchan-Hold", the shot), track 0 the legs.
# The upper body bone3 is turned by the aim in code, so these key the arms only.
BOW_FWD = {'rightarm1': 94, 'rightarm2': -14, 'minerarm4': 0}
NOCKED = merge(BOW_FWD, {'leftarm1': 92, 'leftarm2': -8, 'leftarm3': 0})
FULL_DRAW = merge(BOW_FWD, {'leftarm1': 248, 'leftarm2': -158, 'leftarm3': 0})
HOLD = {'rightarm1': 58, 'rightarm2': 0, 'minerarm4': 10, 'leftarm1': 66, 'leftarm2': 10, 'leftarm3': 0}
anim('Fletchan-Hold', 1.6, [(0, HOLD, 'easeInOut'), (0.8, merge(HOLD, {'rightarm1': 55, 'leftarm1': 63}), 'easeInOut'), (1.6, HOLD, None)])
anim('Fletchan-Attack', 1.1, [(0, NOCKED, None), (0.46, FULL_DRAW, None), (0.575, FULL_DRAW, 'easeOut'),
                              (0.62, merge(BOW_FWD, {'rightarm1': 99, 'leftarm1': 262, 'leftarm2': -120, 'leftarm3': 30}), 'easeInOut'),
                              (0.82, merge(BOW_FWD, {'rightarm1': 80, 'leftarm1': 205, 'leftarm2': -70, 'leftarm3': 20}), 'easeInOut'),
                              (1.1, NOCKED, None)],
     [ev(0.6, 'Hit')], {'Arrow1': {'attachment': [[0, 'Arrow1'], [0.6, None], [0.86, 'Arrow1']]}})
ARCHER_LEAN = {'bone3': -6, 'head': 3}
cycle('Fletchan-Run', 0.5, run_contact, run_pass, ARCHER_LEAN, [step(0.0), step(0.25)], extra=HOLD)
cycle('Fletchan-Walk', 0.9, walk_contact, walk_pass, ARCHER_LEAN, [step(0.0), step(0.45)], extra=NOCKED)
# Walking backwards while drawing: the forward walk played in reverse.
fw = animations['Fletchan-Walk']
back = json.loads(json.dumps(fw))
for bone, tls in back['bones'].items():
  for kind, keys in tls.items():
    tls[kind] = [[r(0.9 - k[0])] + k[1:] for k in reversed(keys)]
back['events'] = [ev(0.0, 'Sound', 'Step', 1.0), ev(0.45, 'Sound', 'Step', 1.0)]
animations['Fletchan-Walk2'] = back


# ---- giants: the same rig drawn larger; slower, heavier moves with long wind-ups.
G_WIND = merge(READY, {'bone3': 20, 'head': 10, 'hip.x': -0.05, 'hip.y': 0.01, 'rightarm1': 175, 'rightarm2': 30, 'minerarm4': 40,
                       'leftarm1': 160, 'leftarm2': 40, 'rightleg1': 20, 'leftleg1': -16})
G_SLAM = merge(READY, {'bone3': -42, 'head': -14, 'hip.x': 0.08, 'hip.y': -0.09, 'rightarm1': 40, 'rightarm2': -6, 'minerarm4': -40,
                       'leftarm1': 46, 'leftarm2': 0, 'rightleg1': 48, 'rightleg2': -55, 'rightfoot': 15, 'leftleg1': -20, 'leftleg2': -40})
anim('Giant-Attack', 1.15, [(0, READY, 'easeOut'), (0.5, G_WIND, 'easeIn'), (0.62, G_SLAM, 'easeOut'), (0.8, merge(G_SLAM, {'bone3': -38}), 'easeInOut'),
                            (1.15, READY, None)],
     [ev(0.62, 'Hit')], {'Swoosh': {'attachment': [[0.5, 'swoosh'], [0.72, None]]}})
G_SWEEP_WIND = merge(READY, {'bone3': 16, 'hip.x': -0.04, 'rightarm1': -70, 'rightarm2': 20, 'minerarm4': -40, 'leftarm1': 50,
                             'rightleg1': 4, 'leftleg1': -20, 'leftleg2': -20, 'hip.y': -0.03})
G_SWEEP = merge(READY, {'bone3': -20, 'hip.x': 0.07, 'hip.y': -0.04, 'rightarm1': 105, 'rightarm2': 0, 'minerarm4': -20, 'leftarm1': -30,
                        'rightleg1': 40, 'rightleg2': -30, 'leftleg1': -26})
anim('Giant-Attack2', 1.2, [(0, READY, 'easeOut'), (0.5, G_SWEEP_WIND, 'easeIn'), (0.64, G_SWEEP, 'easeOut'), (0.84, merge(G_SWEEP, {'rightarm1': 130, 'bone3': -10}), 'easeInOut'),
                            (1.2, READY, None)],
     [ev(0.64, 'Hit')], {'Swoosh': {'attachment': [[0.52, 'swoosh'], [0.76, None]]}})
STOMP_UP = merge(READY, {'bone3': 10, 'head': 6, 'hip.y': 0.03, 'hip.x': -0.02, 'rightleg1': 80, 'rightleg2': -85, 'rightfoot': 10, 'leftleg1': -6,
                         'rightarm1': 60, 'leftarm1': -30, 'leftarm2': 60})
STOMP_DOWN = merge(READY, {'bone3': -18, 'head': -8, 'hip.y': -0.07, 'hip.x': 0.05, 'rightleg1': 34, 'rightleg2': -10, 'leftleg1': -30, 'leftleg2': -40,
                           'rightarm1': -30, 'leftarm1': 40})
anim('Giant-Stomp', 1.0, [(0, READY, 'easeOut'), (0.45, STOMP_UP, 'easeIn'), (0.56, STOMP_DOWN, 'easeOut'), (0.7, STOMP_DOWN, 'easeInOut'), (1.0, READY, None)],
     [ev(0.56, 'Hit')])
DAZED = merge(READY, {'bone3': 8, 'head': 24, 'rightarm1': -10, 'rightarm2': 10, 'leftarm1': -10, 'leftarm2': 10, 'rightleg2': -20, 'leftleg2': -20, 'hip.y': -0.03})
anim('Giant-Stunned', 1.6, [(0, DAZED, 'easeInOut'), (0.4, merge(DAZED, {'bone3': -6, 'head': -10, 'hip.x': 0.03}), 'easeInOut'),
                            (0.8, merge(DAZED, {'bone3': 12, 'head': 30, 'hip.x': -0.01}), 'easeInOut'),
                            (1.2, merge(DAZED, {'bone3': -4, 'head': 0, 'hip.x': 0.02}), 'easeInOut'), (1.6, DAZED, None)])
GRAB_LOW = merge(READY, {'bone3': -40, 'head': -20, 'hip.y': -0.08, 'leftarm1': 40, 'leftarm2': 10, 'leftarm3': -30, 'rightleg1': 40, 'rightleg2': -60, 'leftleg1': -10, 'leftleg2': -40})
GRAB_HIGH = merge(READY, {'bone3': 6, 'head': 16, 'leftarm1': 150, 'leftarm2': 30, 'leftarm3': 20, 'rightarm1': 40})
anim('Giant-Grabbng-Hoplan', 1.6, [(0, READY, 'easeOut'), (0.5, GRAB_LOW, 'easeInOut'), (0.7, merge(GRAB_LOW, {'leftarm3': 10}), 'easeInOut'),
                                   (1.3, GRAB_HIGH, 'easeInOut'), (1.6, GRAB_HIGH, None)], [ev(0.7, 'Hit')])

# ---- the Hoplan: shield forward, spear thrust over it; the finale hero's run and lift.
SHIELD_FWD = {'leftarm1': 82, 'leftarm2': 30, 'leftarm3': -10}
H_WIND = merge(READY, SHIELD_FWD, {'bone3': 8, 'hip.x': -0.03, 'rightarm1': 150, 'rightarm2': -40, 'minerarm4': -90, 'rightleg1': 10, 'leftleg2': -20})
H_HIT = merge(READY, SHIELD_FWD, {'bone3': -18, 'hip.x': 0.09, 'hip.y': -0.04, 'rightarm1': 104, 'rightarm2': -10, 'minerarm4': -84,
                                  'rightleg1': 44, 'rightleg2': -36, 'leftleg1': -28})
anim('Hoplan-Block-Attack2', 0.7, [(0, merge(READY, SHIELD_FWD), 'easeOut'), (0.26, H_WIND, 'easeIn'), (0.34, H_HIT, 'easeOut'),
                                   (0.46, merge(H_HIT, {'hip.x': 0.08}), 'easeInOut'), (0.7, merge(READY, SHIELD_FWD), None)],
     [ev(0.34, 'Hit')])
cycle('Hoplan-Run', 0.5, run_contact, run_pass, {'bone3': -14, 'head': 8}, [step(0.0), step(0.25)],
      extra=merge(SHIELD_FWD, {'rightarm1': 40, 'rightarm2': 60, 'minerarm4': -20}))
KICK = {'hip': 0, 'bone3': 6, 'head': 10, 'rightarm1': 120, 'rightarm2': 40, 'leftarm1': 60, 'leftarm2': 60,
        'rightleg1': 30, 'rightleg2': -50, 'leftleg1': -20, 'leftleg2': -20, 'rightfoot': -20, 'leftfoot': -30}
anim('Hoplan-Lifted', 0.8, [(0, KICK, 'easeInOut'), (0.4, merge(swap_sides(KICK), {'bone3': -4, 'head': 0, 'rightarm1': 70, 'leftarm1': 130}), 'easeInOut'),
                            (0.8, KICK, None)])

# ---- the undead: hunched, arms reaching; crawlers lie on the face and drag themselves.
Z_STAND = {'bone3': -24, 'head': -22, 'hip.y': -0.03, 'rightarm1': 82, 'rightarm2': 10, 'minerarm4': -20, 'leftarm1': 88, 'leftarm2': 14,
           'leftarm3': -20, 'rightleg1': 14, 'rightleg2': -16, 'leftleg1': -6, 'leftleg2': -14}
anim('Zombie-Stand', 2.2, [(0, Z_STAND, 'easeInOut'), (1.1, merge(Z_STAND, {'bone3': -30, 'head': -10, 'rightarm1': 74, 'leftarm1': 80, 'hip.x': 0.01}), 'easeInOut'),
                           (2.2, Z_STAND, None)])
z_contact = merge(walk_contact, {'rightleg1': 20, 'leftleg1': -14, 'leftleg2': -10, 'rightarm1': 80, 'leftarm1': 90, 'rightarm2': 10, 'leftarm2': 16})
z_pass = merge(walk_pass, {'leftleg2': -30, 'rightarm1': 86, 'leftarm1': 84, 'hip.y': 0.0})
cycle('Zombie-Walk', 1.3, z_contact, z_pass, {'bone3': -22, 'head': -16}, [step(0.0), step(0.65)],
      extra={'rightarm1': 80, 'rightarm2': 10, 'leftarm1': 90, 'leftarm2': 16, 'minerarm4': -20})
Z_CLAW_WIND = merge(Z_STAND, {'bone3': -4, 'head': 0, 'rightarm1': 160, 'rightarm2': 30, 'leftarm1': 150, 'leftarm2': 30, 'hip.x': -0.03})
Z_CLAW = merge(Z_STAND, {'bone3': -40, 'head': -10, 'rightarm1': 30, 'rightarm2': 20, 'leftarm1': 40, 'leftarm2': 10, 'hip.x': 0.07, 'hip.y': -0.05,
                         'rightleg1': 36, 'rightleg2': -30})
anim('Zombie-Attack2', 0.85, [(0, Z_STAND, 'easeOut'), (0.32, Z_CLAW_WIND, 'easeIn'), (0.42, Z_CLAW, 'easeOut'), (0.56, Z_CLAW, 'easeInOut'), (0.85, Z_STAND, None)],
     [ev(0.42, 'Hit')])
Z_CROUCH = merge(Z_STAND, {'bone3': -36, 'hip.y': -0.12, 'rightleg1': 50, 'rightleg2': -90, 'leftleg1': 30, 'leftleg2': -86, 'rightarm1': 20, 'leftarm1': 30})
Z_LEAP = merge(Z_STAND, {'hip': -40, 'bone3': -10, 'head': 10, 'hip.y': 0.18, 'hip.x': 0.22, 'rightarm1': 150, 'leftarm1': 160, 'rightarm2': 0, 'leftarm2': 0,
                         'rightleg1': -20, 'leftleg1': -40, 'rightleg2': -30, 'leftleg2': -40})
Z_LAND = merge(Z_CROUCH, {'hip.x': 0.16, 'hip.y': -0.1, 'rightarm1': 60, 'leftarm1': 70})
anim('Zombie-Pounce', 1.0, [(0, Z_STAND, 'easeOut'), (0.25, Z_CROUCH, 'easeIn'), (0.45, Z_LEAP, 'linear'), (0.6, Z_LAND, 'easeOut'),
                            (1.0, Z_STAND, None)],
     [ev(0.58, 'Hit')])
# Rising from where it lay: an arm claws up, the body sits up, gets its feet under it.
BURIED = merge(BACK, {'rightarm1': 170, 'rightarm2': 0})
SITTING = {'hip': 30, 'hip.y': -0.38, 'hip.x': -0.05, 'bone3': -50, 'head': -10, 'rightarm1': 60, 'leftarm1': 20, 'leftarm2': 40,
           'rightleg1': 60, 'rightleg2': -30, 'leftleg1': 50, 'leftleg2': -70}
anim('Zombie-Rise-Up', 1.5, [(0, BURIED, 'easeOut'), (0.4, SITTING, 'easeInOut'),
                             (0.9, merge(Z_CROUCH, {'hip.y': -0.25, 'rightarm1': 100, 'leftarm1': 120}), 'easeInOut'),
                             (1.5, Z_STAND, None)])
CRAWL = merge(FACE, {'hip.y': -0.41, 'head': 30, 'rightarm1': 178, 'rightarm2': -20, 'leftarm1': 150, 'leftarm2': -40,
                     'rightleg1': 0, 'rightleg2': 0, 'leftleg1': 0, 'leftleg2': 0, 'rightfoot': 50, 'leftfoot': 50})
CRAWL2 = merge(CRAWL, {'rightarm1': 150, 'rightarm2': -40, 'leftarm1': 178, 'leftarm2': -20, 'hip.x': 0.02})
anim('Zombie-Crawl', 1.2, [(0, CRAWL, 'easeInOut'), (0.6, CRAWL2, 'easeInOut'), (1.2, CRAWL, None)])
anim('Zombie-Crawler-Attack1', 0.7, [(0, CRAWL, 'easeOut'), (0.22, merge(CRAWL, {'head': 10, 'hip.x': -0.04, 'rightarm1': 200, 'leftarm1': 200}), 'easeIn'),
                                     (0.34, merge(CRAWL, {'head': 40, 'hip.x': 0.1, 'rightarm1': 170, 'leftarm1': 165}), 'easeOut'), (0.7, CRAWL, None)],
     [ev(0.34, 'Hit')])
anim('Zombie-Crawler-Attack2', 0.75, [(0, CRAWL, 'easeOut'), (0.26, merge(CRAWL, {'bone3': 14, 'rightarm1': 240, 'rightarm2': 10}), 'easeIn'),
                                      (0.38, merge(CRAWL, {'bone3': -4, 'rightarm1': 150, 'rightarm2': -10, 'hip.x': 0.05}), 'easeOut'), (0.75, CRAWL, None)],
     [ev(0.38, 'Hit')])
anim('Zombie-Deathinto-Crawl', 1.0, [(0, Z_STAND, 'easeOut'), (0.1, merge(Z_STAND, {'bone3': -10, 'head': 10, 'hip.y': -0.06}), 'easeIn'),
                                     (0.45, merge(CRUMPLE, {'hip.y': -0.26, 'rightarm1': 100, 'leftarm1': 110}), 'easeIn'),
                                     (0.7, merge(CRAWL, {'hip.y': -0.37}), 'easeIn'), (0.8, CRAWL, None), (1.0, CRAWL, None)])
FLAT = merge(CRAWL, {'head': -6, 'rightarm1': 130, 'rightarm2': 0, 'leftarm1': 120, 'leftarm2': 10, 'hip.y': -0.42})
anim('Zombie-Crawl-Death', 0.9, [(0, CRAWL, 'easeOut'), (0.15, merge(CRAWL, {'head': 50, 'bone3': 10}), 'easeIn'), (0.45, FLAT, 'easeOut'),
                                 (0.55, merge(FLAT, {'hip.y': -0.4}), 'easeIn'), (0.65, FLAT, None), (0.9, FLAT, None)])


# ---- special moves named by unit templates: a leaping chop, a spear throw, spell casts.
JUMP_CROUCH = merge(CROUCH, {'hip.y': -0.09, 'bone3': -20, 'rightarm1': -30, 'rightarm2': 40, 'leftarm1': -40, 'rightleg1': 50, 'rightleg2': -90, 'leftleg1': 30, 'leftleg2': -90})
JUMP_AIR = merge(READY, {'hip.y': 0.24, 'hip.x': 0.1, 'bone3': 14, 'head': 8, 'rightarm1': 175, 'rightarm2': 30, 'minerarm4': 40, 'leftarm1': 120,
                         'rightleg1': 60, 'rightleg2': -100, 'leftleg1': 20, 'leftleg2': -80})
JUMP_LAND = merge(A1_HIT, {'hip.x': 0.2, 'hip.y': -0.08, 'bone3': -34})
anim('Jump-Attack', 1.0, [(0, READY, 'easeOut'), (0.2, JUMP_CROUCH, 'easeOut'), (0.42, JUMP_AIR, 'easeIn'), (0.55, JUMP_LAND, 'easeOut'),
                          (0.72, merge(JUMP_LAND, {'bone3': -30}), 'easeInOut'), (1.0, READY, None)],
     [ev(0.55, 'Hit')], {'Swoosh': {'attachment': [[0.44, 'swoosh'], [0.66, None]]}})
T_WIND = merge(READY, SHIELD_FWD, {'bone3': 18, 'head': 6, 'hip.x': -0.05, 'rightarm1': 200, 'rightarm2': 10, 'minerarm4': -223, 'leftarm1': 90,
                                   'rightleg1': 26, 'leftleg1': -20, 'leftleg2': -20})
T_REL = merge(READY, SHIELD_FWD, {'bone3': -22, 'head': -4, 'hip.x': 0.07, 'hip.y': -0.03, 'rightarm1': 100, 'rightarm2': 0, 'minerarm4': -90,
                                  'rightleg1': 40, 'rightleg2': -30, 'leftleg1': -26})
T_LIFT = merge(READY, SHIELD_FWD, {'bone3': 9, 'hip.x': -0.02, 'rightarm1': 100, 'rightarm2': 5, 'minerarm4': -64, 'rightleg1': 16, 'leftleg1': -10})
anim('Spear-Throw', 0.85, [(0, merge(READY, SHIELD_FWD), 'easeInOut'), (0.15, T_LIFT, 'easeOut'), (0.3, T_WIND, 'easeIn'), (0.38, T_REL, 'easeOut'),
                           (0.5, merge(T_REL, {'rightarm1': 40}), 'easeInOut'), (0.85, merge(READY, SHIELD_FWD), None)], [ev(0.38, 'Hit')])
C_RAISE = merge(READY, {'bone3': 8, 'head': 14, 'rightarm1': 170, 'rightarm2': 10, 'minerarm4': 0, 'leftarm1': 130, 'leftarm2': 30})
C_SLAM = merge(READY, {'bone3': -16, 'head': -6, 'hip.y': -0.05, 'rightarm1': 60, 'rightarm2': 10, 'minerarm4': -10, 'leftarm1': 40,
                       'rightleg1': 30, 'rightleg2': -36})
anim('Cast-Stun', 0.9, [(0, READY, 'easeOut'), (0.36, C_RAISE, 'easeIn'), (0.46, C_SLAM, 'easeOut'), (0.9, READY, None)], [ev(0.46, 'Hit')])
C_CALL = merge(READY, {'bone3': -6, 'head': 10, 'rightarm1': 110, 'rightarm2': 20, 'minerarm4': 10, 'leftarm1': 100, 'leftarm2': 10, 'leftarm3': 30})
anim('Cast-Summon', 1.2, [(0, READY, 'easeOut'), (0.35, merge(C_RAISE, {'hip.y': 0.02}), 'easeInOut'), (0.6, merge(C_RAISE, {'head': 24, 'bone3': 14}), 'easeIn'),
                          (0.7, C_CALL, 'easeOut'), (0.9, C_CALL, 'easeInOut'), (1.2, READY, None)], [ev(0.7, 'Hit')])
anim('Cast-Heal', 1.0, [(0, READY, 'easeOut'), (0.3, merge(READY, {'leftarm1': 140, 'leftarm2': 20, 'leftarm3': 40, 'rightarm1': 60, 'head': 16, 'bone3': 6}), 'easeInOut'),
                        (0.5, merge(READY, {'leftarm1': 150, 'leftarm2': 10, 'leftarm3': 50, 'rightarm1': 70, 'head': 20, 'bone3': 8, 'hip.y': 0.015}), 'easeInOut'),
                        (1.0, READY, None)], [ev(0.5, 'Hit')])

skeleton = collections.OrderedDict()
skeleton['skeleton'] = 'humanoid'
skeleton['defaultMix'] = 0.1
skeleton['mixes'] = [dict(zip(('from', 'to', 'duration'), m)) for m in [
  ('Attack1', 'Attack1-Second', 0.04), ('Attack1', 'Attack1', 0.04), ('Attack2', 'Attack2', 0.04),
  ('Run', 'Attack1', 0.06), ('Run', 'Attack2', 0.06), ('Stand', 'Attack1', 0.06), ('Stand', 'Attack2', 0.06),
  ('Mine', 'Mine', 0.0)]]
skeleton['bones'] = bones
skeleton['slots'] = [dict([('name', n), ('bone', b)] + ([('attachment', a)] if a else [])) for n, b, a in slots]
skeleton['skins'] = skins
skeleton['animations'] = animations

# ---------------------------------------------------------------- writing
def dump(o, ind=0):
  sp = '  ' * ind
  if isinstance(o, dict):
    # Shapes, keys of small objects: one line.
    flat = json.dumps(o, separators=(', ', ': '))
    if len(flat) < 110 and not any(isinstance(v, dict) and len(v) > 2 for v in o.values()):
      return flat
    items = [sp + '  ' + json.dumps(k) + ': ' + dump(v, ind + 1) for k, v in o.items()]
    return '{\n' + ',\n'.join(items) + '\n' + sp + '}'
  if isinstance(o, list):
    flat = json.dumps(o, separators=(', ', ': '))
    if len(flat) < 110: return flat
    items = [sp + '  ' + dump(v, ind + 1) for v in o]
    return '[\n' + ',\n'.join(items) + '\n' + sp + ']'
  return json.dumps(o)

open(OUT + 'humanoid.json', 'w').write(dump(skeleton) + '\n')

pal = collections.OrderedDict()
pal['player'] = collections.OrderedDict(team='#4A90E2', teamDark='#1F4A8C', teamLight='#A8D0FF', skin='#F2C9A0', skinDark='#C99A72',
  outline='#1C2230', metal='#C3CAD6', metalDark='#7A8494', wood='#9A6632', gold='#F2C230', leather='#6E4A2E', cloth='#E9E2D0',
  shadow='#00000050', star='#FFE14A')
pal['enemy'] = collections.OrderedDict(team='#A3232B', teamDark='#4C0E12', teamLight='#E07A72', skin='#D9AE8A', skinDark='#A87B5A',
  outline='#080304', metal='#9E9890', metalDark='#55504A', wood='#7A4E26', gold='#D9A520', leather='#4A2F1C', cloth='#CFC6B2',
  shadow='#00000050', star='#FF5A4A')
pal['undead'] = collections.OrderedDict(pal['enemy'])
# Bright enough to be seen on the night's dark ground.
pal['undead'].update(skin='#B4CC9A', skinDark='#8FA878', team='#8C8698', teamDark='#6A6478', teamLight='#B0AABC', outline='#1A1420', leather='#6A5A48')
pal['undeadPale'] = collections.OrderedDict(pal['undead'])
pal['undeadPale'].update(skin='#D0DCC8', skinDark='#A0B0A6', team='#8A9AAC', teamDark='#64748A', teamLight='#C0CCDA')
pal['undeadRot'] = collections.OrderedDict(pal['undead'])
pal['undeadRot'].update(skin='#A8BA72', skinDark='#82944E', team='#8E6A4A', teamDark='#6A4C32', teamLight='#B8946E')
pal['undeadLord'] = collections.OrderedDict(pal['undead'])
pal['undeadLord'].update(skin='#A0C4AC', skinDark='#769A84', team='#8A4A9E', teamDark='#623076', teamLight='#C898D8')
open(OUT + 'palettes.json', 'w').write(dump({'palettes': pal}) + '\n')
print('animations', len(animations))
