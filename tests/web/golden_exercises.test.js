'use strict';
require('./golden_scenes').goldenTests('exercises');
